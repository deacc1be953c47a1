// Shared builders of the meta screens.

#include "scenes/meta_ui.h"

#include "painting/pretty_filler.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_blocker.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "scenes/fit_text.h"
#include "scenes/ui_parts.h"
#include "services/localizer.h"
#include "services/localizing_text.h"
#include "services/music.h"

namespace triptych::meta_ui {

// Supplies the common parts of the meta screens: localized labels, buttons, popups, full screens,
// progress bars, scroll lists and headers. The larger builders are put together from the smaller
// ones, with Localized behind their titles and captions and IconButton behind the header's close
// button. They return references or small structs of pointers that own nothing, and callers add
// their content under the returned transforms. Popups come back hidden, while screens come back
// active.
engine::Text& Localized(engine::Scene& scene, engine::Transform* parent, const std::string& code,
                        engine::Vec2 at, engine::Vec2 size, float fontSize, engine::Color color,
                        float outline, std::vector<std::string> args) {
  engine::Text& label = ui::Label(scene, parent, "", at, size, fontSize, color, outline);
  // An empty code leaves a blank label without a LocalizingText component. Otherwise the arguments
  // are moved into the component first and read back from there, since args itself must not be
  // relied on after the move.
  if (!code.empty()) {
    auto& localizing = label.gameObject().AddComponent<LocalizingText>(code);
    localizing.args = std::move(args);
    label.text = Localizer::GetText(code, localizing.args);
  }
  label.gameObject().AddComponent<FitText>(fontSize);
  return label;
}

engine::GameObject& Button(engine::Scene& scene, engine::Transform* parent, const char* name,
                           const std::string& sprite, const std::string& code, engine::Vec2 at,
                           engine::Vec2 size, std::function<void()> onClick, float fontSize) {
  // The built-in caption stays empty and a fitted, localized label is added below. The tap sound
  // plays before the callback, and an empty callback is allowed: the button then only makes the
  // sound.
  engine::GameObject& g = ui::TextButton(scene, parent, name, sprite, "", at, size, [onClick] {
    Music::Play("main_tap (2)");
    if (onClick) onClick();
  });
  // The label is kept inside the button's edges: a 400 by 130 button gives it a box of 340 by 100.
  engine::Text& label =
      Localized(scene, &g.transform(), code, {0, -6}, {size.x - 60, size.y - 30}, fontSize);
  label.wrap = false;
  return g;
}

engine::GameObject& IconButton(engine::Scene& scene, engine::Transform* parent, const char* name,
                               const std::string& sprite, engine::Vec2 at, float size,
                               std::function<void()> onClick) {
  // The corner radius is half the side, which makes a circle. A picture takes taps only once
  // raycastTarget is set, so it is switched on before the Button is added.
  engine::Image& image = ui::Picture(scene, parent, name, sprite, at, {size, size},
                                     engine::Color::Hex(0x7B61FF), size / 2);
  image.raycastTarget = true;
  image.gameObject().AddComponent<engine::Button>().onClick.Subscribe([onClick] {
    Music::Play("main_tap (2)");
    if (onClick) onClick();
  });
  return image.gameObject();
}

Popup MakePopup(engine::Scene& scene, engine::Transform* parent, const char* name,
                const std::string& titleCode, engine::Vec2 at, engine::Vec2 size) {
  // The dim layer is the popup's root, so one SetActive call shows or hides everything. The
  // panel's position is given in screen coordinates and turned into an offset from the dim layer's
  // centre: {540, 900} becomes {0, -60}.
  engine::Image& dim =
      ui::Box(scene, parent, name, {540, 960}, {1080, 1920}, engine::Color(0, 0, 0, 0.6f));
  dim.raycastTarget = true;
  dim.gameObject().AddComponent<engine::InputBlocker>();
  engine::Image& panel = ui::Picture(scene, &dim.gameObject().transform(), "Panel", "ui/panel",
                                     {at.x - 540, at.y - 960}, size, engine::Color::White(), 48);
  engine::Transform* body = &panel.gameObject().transform();
  if (!titleCode.empty()) {
    // The ribbon is centred on the panel's top edge and narrows with small panels. A panel 700
    // wide gets a ribbon of 660 and a title box of 500; one 900 wide reaches the limits of 760 and
    // 600.
    engine::Image& ribbon = ui::Picture(scene, body, "Ribbon", "ui/ribbon", {0, -size.y / 2},
                                        {std::min(760.0f, size.x - 40), 150}, ui::kHeader, 40);
    engine::Text& title = Localized(scene, &ribbon.gameObject().transform(), titleCode, {0, -8},
                                    {std::min(600.0f, size.x - 200), 110}, 68);
    title.wrap = false;
  }
  dim.gameObject().SetActive(false);
  return {&dim.gameObject(), &panel.gameObject(), body};
}

Screen MakeScreen(engine::Scene& scene, engine::Transform* canvas, const char* name) {
  engine::Image& bg =
      ui::Box(scene, canvas, name, {540, 960}, {1080, 1920}, engine::Color::Hex(0xEDE6F6));
  bg.raycastTarget = true;
  engine::GameObject& content = scene.CreateObject("Content", &bg.gameObject().transform());
  // This offset cancels the background's centred position, so children can use screen coordinates:
  // one placed at {540, 960} lands in the middle.
  content.transform().localPosition = {-540, -960};
  return {&bg.gameObject(), &content.transform()};
}

PrettyFiller& ProgressBar(engine::Scene& scene, engine::Transform* parent, engine::Vec2 at,
                          engine::Vec2 size, float inset) {
  engine::Image& back =
      ui::Box(scene, parent, "Bar", at, size, engine::Color::Hex(0xD9CFEA), size.y / 2);
  // The fill is smaller by inset in both directions, which leaves half of it as a border on each
  // side. A 600 by 40 bar with inset 8 gets a fill of 592 by 32 with radius 16.
  engine::Image& fill =
      ui::Box(scene, &back.gameObject().transform(), "Fill", {0, 0},
              {size.x - inset, size.y - inset}, engine::Color::Hex(0x43B581), (size.y - inset) / 2);
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.fillOrigin = engine::FillOrigin::Left;
  auto& filler = back.gameObject().AddComponent<PrettyFiller>();
  filler.fill = engine::Handle<engine::Image>(&fill);
  return filler;
}

engine::Transform& ScrollList(engine::Scene& scene, engine::Transform* parent, const char* name,
                              engine::Vec2 at, engine::Vec2 size, float pivotX) {
  // The viewport is fully transparent but still has to take touches, so that drags over empty
  // places reach the list.
  engine::Image& viewport = ui::Box(scene, parent, name, at, size, engine::Color(0, 0, 0, 0));
  viewport.raycastTarget = true;
  auto& scroll = viewport.gameObject().AddComponent<engine::ScrollView>();
  engine::GameObject& content = scene.CreateObject("Content", &viewport.gameObject().transform());
  // The content's pivot is placed on the viewport's top edge, so a taller list extends downwards.
  // For a width of 1000, pivotX 0 puts it at x = -500, the left edge, and 0.5 puts it in the
  // middle.
  content.transform().localPosition = {size.x * (pivotX - 0.5f), -size.y / 2};
  content.transform().size = size;
  content.transform().pivot = {pivotX, 0};
  scroll.content = content.handle();
  return content.transform();
}

engine::Text& Header(engine::Scene& scene, engine::Transform* parent, const std::string& titleCode,
                     std::function<void()> onClose) {
  // The band and its parts use screen coordinates, so the parent should have its origin at the
  // screen's top left corner, as the content made by MakeScreen does.
  ui::Box(scene, parent, "HeaderBand", {540, 100}, {1080, 200}, ui::kHeader);
  engine::Text& title = Localized(scene, parent, titleCode, {540, 110}, {640, 110}, 72);
  title.wrap = false;
  IconButton(scene, parent, "Close", "ui/close", {980, 110}, 110, std::move(onClose));
  return title;
}

Counter HeaderCounter(engine::Scene& scene, engine::Transform* parent, const char* chipName,
                      const char* iconName, const std::string& sprite, float iconSide) {
  // The chip spans x from 65 to 275, with the icon centred at 110 and the number at 200. The icon
  // and the number are returned for later changes; the chip is not.
  ui::Box(scene, parent, chipName, {170, 110}, {210, 96}, engine::Color::Hex(0x4E3490), 48);
  engine::Image& icon =
      ui::Picture(scene, parent, iconName, sprite, {110, 110}, {iconSide, iconSide});
  engine::Text& amount = ui::Label(scene, parent, "0", {200, 110}, {110, 80}, 44);
  return {&icon.gameObject(), &amount};
}

}  // namespace triptych::meta_ui
