// Building the start screen and wiring it to its controller.
#include "scenes/startup_scene.h"

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/app_context.h"
#include "scenes/fit_text.h"
#include "scenes/ui_parts.h"
#include "services/localizer.h"
#include "services/localizing_text.h"
#include "startup/remote_download.h"
#include "startup/roller_loading.h"
#include "startup/slider_effect.h"

namespace triptych {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;

constexpr Color kTrack = Color::Hex(0xDCD3EE);
// Half of this, 350, is where the glow starts and ends on either side of the track's centre, so
// the fill and the glow's path stay in step when the width changes.
constexpr float kBarWidth = 700;
constexpr int kEndlessScene = 2;  // play --endless goes straight there
constexpr float kBarHeight = 56;

// A label that shows a text code in the player's language and shrinks to fit.
LocalizingText& Localized(engine::Text& label, const std::string& code) {
  // The component keeps the code rather than the finished text. BuildWindow passes it on as the
  // message, so the controller can reach labels with placeholders such as {0}.
  auto& localizing = label.gameObject().AddComponent<LocalizingText>(code);
  label.text = Localizer::GetText(code);
  // The label's current size is handed over here, so fontSize must be set before this helper is
  // called.
  label.gameObject().AddComponent<FitText>(label.fontSize);
  return localizing;
}

// Pointers into objects the scene holds. The root switches the whole window on and off, the panel
// is the parent for extra buttons or a bar, and the message is the inset's label.
struct Window {
  GameObject* root = nullptr;
  Transform* panel = nullptr;
  LocalizingText* message = nullptr;
};

// A panel with a ribbon title and a message inset (hidden once built, until the controller
// shows it).
Window BuildWindow(Scene& scene, Transform* canvas, const char* name, const std::string& title,
                   const std::string& message) {
  Window w;
  // Clear, but it takes the taps: the start screen behind has nothing to press.
  engine::Image& dim = ui::Box(scene, canvas, name, {540, 960}, {1080, 1920}, Color(0, 0, 0, 0));
  // Box turns raycastTarget off, so it has to be set again here for the invisible cover to catch
  // taps.
  dim.raycastTarget = true;
  w.root = &dim.gameObject();
  // Positions below the canvas level are relative to the parent's centre, with y growing
  // downwards. The panel's half height is 360, so the ribbon at -360 straddles its top edge. The
  // inset covers -220 to 80, which leaves the space below 80 for the bar or buttons that
  // BuildStartup adds.
  engine::Image& panel = ui::Picture(scene, &w.root->transform(), "Panel", "ui/panel", {0, 60},
                                     {900, 720}, Color::White(), 48);
  w.panel = &panel.gameObject().transform();
  engine::Image& ribbon =
      ui::Picture(scene, w.panel, "Ribbon", "ui/ribbon", {0, -360}, {760, 150}, ui::kHeader, 40);
  engine::Text& heading = ui::Label(scene, &ribbon.gameObject().transform(), "", {0, -8},
                                    {600, 120}, 72, Color::White(), 3);
  heading.wrap = false;
  Localized(heading, title);
  engine::Image& inset =
      ui::Picture(scene, w.panel, "Inset", "ui/panel_inset", {0, -70}, {760, 300}, ui::kInset, 32);
  engine::Text& text =
      ui::Label(scene, &inset.gameObject().transform(), "", {0, 0}, {720, 270}, 46, ui::kInk, 0);
  w.message = &Localized(text, message);
  return w;
}

struct Bar {
  engine::Image* filler = nullptr;
  SliderEffect* effect = nullptr;
};

// A progress bar with a glow riding on its end.
Bar BuildBar(Scene& scene, Transform* parent, Vec2 at) {
  engine::Image& track =
      ui::Box(scene, parent, "Bar", at, {kBarWidth, kBarHeight}, kTrack, kBarHeight / 2);
  Transform* t = &track.gameObject().transform();
  engine::Image& filler =
      ui::Box(scene, t, "Fill", {0, 0}, {kBarWidth, kBarHeight}, ui::kGreen, kBarHeight / 2);
  // Filling from the left with an amount of 0 shows an empty bar. Progress is shown through
  // fillAmount, while the image keeps its full width.
  filler.fillMethod = engine::FillMethod::Horizontal;
  filler.fillOrigin = engine::FillOrigin::Left;
  filler.fillAmount = 0;
  engine::Image& glow = ui::Picture(scene, t, "Glow", "ui/free_glow", {-kBarWidth / 2, 0},
                                    {120, 120}, Color(1, 0.83f, 0.43f, 0.6f), 60);
  // The glow is a child of the track, so both end points are in the track's coordinates: -350 is
  // the left end, 350 the right.
  auto& effect = track.gameObject().AddComponent<SliderEffect>();
  effect.filler = &filler;
  effect.effect = &glow;
  effect.StartPos = {-kBarWidth / 2, 0};
  effect.EndPos = {kBarWidth / 2, 0};
  return {&filler, &effect};
}

GameObject& Button(Scene& scene, Transform* parent, const char* name, const char* sprite,
                   const std::string& code, Vec2 at, Vec2 size, std::function<void()> onClick) {
  // The single space matters: TextButton makes a label only for text that is not empty, and the
  // lookup below dereferences that label without a check. Localized then replaces the space.
  GameObject& button =
      ui::TextButton(scene, parent, name, sprite, " ", at, size, std::move(onClick));
  engine::Text& label = *button.GetComponentInChildren<engine::Text>();
  label.wrap = false;
  Localized(label, code);
  return button;
}

}  // namespace

// Creation order matters here. The controller comes before the windows because their button
// callbacks need its address, and "Play now" is created last so that it lies over them. Each
// window is built active, wired to the controller's fields, and switched off at the end.
void BuildStartup(Scene& scene, const AppContext& context) {
  scene.CreateObject("Main Camera").AddComponent<engine::Camera>().backgroundColor = ui::kHeader;
  Transform& canvas = ui::MakeCanvas(scene, "Canvas", 0);
  ui::Label(scene, &canvas, "Triptych", {540, 330}, {960, 200}, 150, Color::White(), 5);
  engine::Image& roller = ui::Picture(scene, &canvas, "RollerLoading", "ui/icon_refresh",
                                      {540, 1080}, {200, 200}, Color::White(), 100);
  roller.gameObject().AddComponent<RollerLoading>();

  GameObject& controllerObject = scene.CreateObject("Startup");
  auto& controller = controllerObject.AddComponent<RemoteDownload>();
  // The callbacks copy this pointer and run long after this function has returned, so the
  // controller has to live as long as the buttons do.
  RemoteDownload* c = &controller;
  controller.seed = context.seed;
  controller.levelOverride = context.level;
  // With endless set, the next scene is 2; otherwise it is 1.
  controller.nextScene = context.endless ? kEndlessScene : 1;
  controller.RollerLoading = &roller.gameObject();

  Window wait = BuildWindow(scene, &canvas, "WaitWindow", "Preparing levels",
                            "Unpacking the levels. This happens only once.");
  Bar waitBar = BuildBar(scene, wait.panel, {0, 190});
  controller.WaitWindow = wait.root;
  controller.WaitSlider = waitBar.filler;
  controller.WaitSliderEffect = waitBar.effect;

  Window confirm = BuildWindow(scene, &canvas, "LoadingConfirmWindow", "New levels",
                               "{0} new levels are ready. Download them now?");
  // The buttons are 360 wide and centred at -195 and 195, so they span -375 to -15 and 15 to 375.
  // That leaves a gap of 30 and stays inside the panel's half width of 450.
  Button(scene, confirm.panel, "Download", "ui/button_green", "Download", {-195, 210}, {360, 150},
         [c] { c->StartDownloadLevels(); });
  Button(scene, confirm.panel, "Later", "ui/button_purple", "Later", {195, 210}, {360, 150},
         [c] { c->CancelDownload(); });
  controller.LoadingConfirmWindow = confirm.root;
  // The controller gets this label because its text has a {0} to fill in. The wait window's
  // message has no placeholder, so it is not passed on.
  controller.ConfirmMessage = confirm.message;

  Window loading = BuildWindow(scene, &canvas, "LoadingWaitWindow", "Downloading",
                               "Downloading levels: {0} of {1}");
  Bar loadingBar = BuildBar(scene, loading.panel, {0, 190});
  controller.LoadingWaitWindow = loading.root;
  controller.LoadingIndicator = loadingBar.filler;
  controller.LoadingEffect = loadingBar.effect;
  controller.LoadingMessage = loading.message;

  // Above the windows, so it also serves while one is shown.
  GameObject& playNow = Button(scene, &canvas, "PlayNow", "ui/button_green", "Play now",
                               {540, 1560}, {520, 150}, [c] { c->PlayNowPressed(); });
  playNow.SetActive(false);
  controller.PlayNow = &playNow;
  for (GameObject* window : {wait.root, confirm.root, loading.root}) window->SetActive(false);
}

}  // namespace triptych
