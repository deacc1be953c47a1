// Window builders in the game's look.

#include "scenes/window_parts.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/fit_text.h"
#include "scenes/ui_parts.h"

namespace triptych::ui {

using engine::Color;

// Assembles windows, buttons and texts from the simpler Picture, Label and TextButton builders.
// BuildWindow comes first, since CloseCross places itself by the size of the panel it returns.
// Titles, button labels and body texts share one rule: a text code makes the label localized,
// while an empty code leaves it blank for the caller to fill and only adds the shrinking.
engine::Text& Fitted(engine::Text& label) {
  label.gameObject().AddComponent<FitText>(label.fontSize);
  return label;
}

// The root covers the 1080 by 1920 canvas and carries the panel, so hiding or scaling the root
// takes everything with it. The caller has to activate the root to show the window.
Window BuildWindow(engine::Scene& scene, engine::Transform* parent, const char* name,
                   const std::string& titleCode, engine::Vec2 size, float dy) {
  Window w;
  engine::GameObject& root = scene.CreateObject(name, parent);
  root.transform().localPosition = {540, 960};
  root.transform().size = {1080, 1920};
  w.root = &root;
  engine::Image& panel =
      Picture(scene, &root.transform(), "Panel", "ui/panel", {0, dy}, size, Color::White(), 48);
  panel.raycastTarget = true;  // taps on the panel go nowhere else
  w.panel = &panel.gameObject().transform();
  // Positions on the panel count from its centre with y down, so -size.y / 2 puts the ribbon's
  // centre on the top edge: -600 for a panel 1200 high.
  w.ribbon =
      &Picture(scene, w.panel, "Ribbon", "ui/ribbon", {0, -size.y / 2}, {760, 150}, kHeader, 40);
  w.title = &OneLine(Label(scene, &w.ribbon->gameObject().transform(), "", {0, -8}, {600, 110}, 72,
                           Color::White(), 3));
  if (!titleCode.empty())
    Localized(*w.title, titleCode);
  else
    Fitted(*w.title);
  root.SetActive(false);
  return w;
}

engine::GameObject& CloseCross(engine::Scene& scene, const Window& window,
                               std::function<void()> onClick) {
  const engine::Vec2 size = window.panel->size;
  // On a 900 by 1200 panel the cross lands at 410, -580: 40 in from the right edge and 20 below
  // the top.
  engine::Image& cross =
      Picture(scene, window.panel, "Close", "ui/close", {size.x / 2 - 40, -size.y / 2 + 20},
              {120, 120}, Color::Hex(0xEB5757), 60);
  cross.raycastTarget = true;
  cross.gameObject().AddComponent<engine::Button>().onClick.Subscribe(std::move(onClick));
  return cross.gameObject();
}

engine::GameObject& CodeButton(engine::Scene& scene, engine::Transform* parent, const char* name,
                               const std::string& sprite, const std::string& code, engine::Vec2 at,
                               engine::Vec2 size, std::function<void()> onClick, float fontSize) {
  // The button gets an empty text of its own because the label that is localized or fitted is
  // added below.
  engine::GameObject& button =
      TextButton(scene, parent, name, sprite, "", at, size, std::move(onClick));
  engine::Text& label =
      OneLine(Label(scene, &button.transform(), "", {0, -6}, {size.x - 60, size.y - 40}, fontSize));
  if (!code.empty())
    Localized(label, code);
  else
    Fitted(label);
  return button;
}

engine::Text& Body(engine::Scene& scene, engine::Transform* parent, const std::string& code,
                   engine::Vec2 at, engine::Vec2 size, float fontSize,
                   std::vector<std::string> args) {
  // Dark ink without outline and not bold, unlike the white bold default of Label.
  engine::Text& text = Label(scene, parent, "", at, size, fontSize, kInk, 0, false);
  // The args only matter together with a code; without one they are ignored.
  if (!code.empty())
    Localized(text, code, std::move(args));
  else
    Fitted(text);
  return text;
}

engine::Text& IconAmount(engine::Scene& scene, engine::Transform* parent, const char* name,
                         const std::string& sprite, engine::Vec2 at, float iconSize,
                         engine::Vec2 textOffset, float fontSize, engine::GameObject** root) {
  engine::GameObject& item = scene.CreateObject(name, parent);
  item.transform().localPosition = at;
  item.transform().size = {iconSize, iconSize};
  Picture(scene, &item.transform(), "Icon", sprite, {0, 0}, {iconSize, iconSize},
          Color::Hex(0xF2C94C), iconSize / 2);
  // The label's rect grows with the icon and the font: icon 80 and font 50 give 128 by 65. The "0"
  // stands until the caller sets an amount.
  engine::Text& amount = OneLine(Label(scene, &item.transform(), "0", textOffset,
                                       {iconSize * 1.6f, fontSize * 1.3f}, fontSize));
  Fitted(amount);
  // The label alone is returned, so a caller that wants to move or hide icon and amount together
  // asks for the root.
  if (root != nullptr) *root = &item;
  return amount;
}

}  // namespace triptych::ui
