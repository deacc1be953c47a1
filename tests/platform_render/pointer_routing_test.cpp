// Pointer routing: the top-most object gets the tap, UI above world, blockers swallow,
// masks hide, drags of a scroll view end the press of the button under the finger.
#include <gtest/gtest.h>

#include "engine_helpers.h"
#include "platform/input/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_blocker.h"
#include "platform/ui/mask.h"

namespace engine {
namespace {

using testing::HeadlessGame;
using testing::PointerProbe;
using testing::UiBox;
using testing::UiCanvas;
using Log = std::vector<std::string>;

GameObject& WorldBox(Scene& scene, const std::string& name, Vec2 at, int sortingOrder, Log* log) {
  GameObject& g = scene.CreateObject(name);
  g.transform().localPosition = at;
  g.AddComponent<SpriteRenderer>().sortingOrder = sortingOrder;
  g.AddComponent<BoxCollider>().size = {2, 2};
  g.AddComponent<PointerProbe>(log);
  return g;
}

// The lines of a log that are not hover changes.
Log Pressed(const Log& log) {
  Log out;
  for (const std::string& line : log) {
    if (!line.ends_with(":enter") && !line.ends_with(":exit")) out.push_back(line);
  }
  return out;
}

// The world camera shows 10 units top to bottom: 192 px per unit, (0,0) at (540,960).
TEST(PointerRouting, TopMostGetsTheTapUiAboveWorld) {
  Log log;
  HeadlessGame game([&](Scene& s) {
    s.CreateObject("Camera").AddComponent<Camera>().orthographicSize = 5;
    WorldBox(s, "high", {0, 0}, 5, &log);
    WorldBox(s, "low", {0.5f, 0}, 1, &log);  // later in the hierarchy but lower order
    Transform& canvas = UiCanvas(s);
    UiBox(s, canvas, "under", {540, 300}, {400, 200}).AddComponent<PointerProbe>(&log);
    UiBox(s, canvas, "over", {640, 300}, {400, 200}).AddComponent<PointerProbe>(&log);
    GameObject& panel = UiBox(s, canvas, "panel", {540, 1500}, {600, 200});
    panel.AddComponent<PointerProbe>(&log);
    // A child without a handler passes the tap to its parent's.
    UiBox(s, panel.transform(), "label", {0, 0}, {100, 100});
  });
  struct Case {
    Vec2 at;
    const char* gets;
  } cases[] = {
      {{700, 300}, "over"},   // overlap: the later sibling is drawn on top
      {{380, 300}, "under"},  // only the first one there
      {{540, 960}, "high"},   // world overlap: higher sorting order
      {{540 + 1.4f * 192, 960}, "low"},
      {{540, 1500}, "panel"},
  };
  for (const Case& c : cases) {
    log.clear();
    game.Tap(c.at);
    ASSERT_FALSE(log.empty()) << c.gets;
    EXPECT_EQ(log.back(), std::string(c.gets) + ":click") << "tap at " << c.at.x << "," << c.at.y;
    for (const std::string& line : Pressed(log)) EXPECT_EQ(line.rfind(c.gets, 0), 0u) << line;
  }
  log.clear();
  game.Tap({50, 50});
  EXPECT_TRUE(Pressed(log).empty()) << "nothing there";

  // UI covering a world object takes its taps.
  log.clear();
  UiBox(game.scene(), *game.scene().Find("Canvas")->transform().GetChild(0), "cover", {0, 660},
        {300, 300})
      .AddComponent<PointerProbe>(&log);
  game.Steps(1);
  game.Tap({540, 960});
  EXPECT_EQ(log.back(), "cover:click");
}

TEST(PointerRouting, BlockersMasksAndDisabledButtons) {
  int clicks = 0, hiddenClicks = 0, disabledClicks = 0;
  InputBlocker* blocker = nullptr;
  Button* disabled = nullptr;
  HeadlessGame game([&](Scene& s) {
    Transform& canvas = UiCanvas(s);
    auto& below = UiBox(s, canvas, "below", {540, 400}, {300, 150}).AddComponent<Button>();
    below.onClick.Subscribe([&] { ++clicks; });
    GameObject& window = s.CreateObject("window", &canvas);
    blocker = &window.AddComponent<InputBlocker>();
    auto& above =
        UiBox(s, window.transform(), "above", {540, 800}, {300, 150}).AddComponent<Button>();
    above.onClick.Subscribe([&] { clicks += 100; });
    GameObject& mask = UiBox(s, window.transform(), "mask", {540, 1200}, {200, 200});
    mask.AddComponent<Mask>();
    auto& clipped =
        UiBox(s, mask.transform(), "clipped", {300, 0}, {200, 200}).AddComponent<Button>();
    clipped.onClick.Subscribe([&] { ++hiddenClicks; });
    disabled =
        &UiBox(s, window.transform(), "disabled", {540, 1600}, {300, 150}).AddComponent<Button>();
    disabled->onClick.Subscribe([&] { ++disabledClicks; });
  });
  game.Tap({540, 400});
  EXPECT_EQ(clicks, 0) << "the blocker drawn above swallows the tap";
  EXPECT_EQ(blocker->swallowed, 1);
  game.Tap({540, 800});
  EXPECT_EQ(clicks, 100) << "a button above the blocker still works";
  game.Tap({840, 1200});
  EXPECT_EQ(hiddenClicks, 0) << "masked away";

  auto* image = disabled->GetComponent<Image>();
  Color normal = image->color;
  disabled->SetInteractable(false);
  game.Tap({540, 1600});
  EXPECT_EQ(disabledClicks, 0);
  EXPECT_NE(image->color, normal) << "tinted while not interactable";
  EXPECT_EQ(disabled->transform().localScale, (Vec2{1, 1})) << "no press feedback";
  disabled->SetInteractable(true);
  EXPECT_EQ(image->color, normal);
  game.Tap({540, 1600});
  EXPECT_EQ(disabledClicks, 1);

  blocker->gameObject().SetActive(false);
  game.Tap({540, 400});
  EXPECT_EQ(clicks, 101) << "without the blocker the button below works";
}

TEST(PointerRouting, PressFeedbackAndDragTakeover) {
  Log log;
  Button* button = nullptr;
  int clicks = 0;
  HeadlessGame game([&](Scene& s) {
    Transform& canvas = UiCanvas(s);
    GameObject& list = UiBox(s, canvas, "list", {540, 960}, {800, 800});
    list.AddComponent<PointerProbe>(&log, true);
    button = &UiBox(s, list.transform(), "button", {0, 0}, {300, 150}).AddComponent<Button>();
    button->onClick.Subscribe([&] { ++clicks; });
  });
  game.input().InjectPointerDown({540, 960});
  game.Steps(1);
  EXPECT_TRUE(button->pressed());
  EXPECT_FLOAT_EQ(button->transform().localScale.x, 0.95f);
  game.input().InjectPointerUp({540, 960});
  game.Steps(1);
  EXPECT_FLOAT_EQ(button->transform().localScale.x, 1.f);
  EXPECT_EQ(clicks, 1);

  // Pressed, then moved off before release: no click.
  game.input().InjectPointerDown({540, 960});
  game.input().InjectPointerUp({100, 100});
  game.Steps(1);
  EXPECT_EQ(clicks, 1);

  // A drag belongs to the list around the button: the button lets go without a click.
  log.clear();
  game.input().Swipe({540, 960}, {540, 700});
  game.Steps(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->pressed());
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), "list:begin");
  EXPECT_EQ(log.back(), "list:end");
}

}  // namespace
}  // namespace engine
