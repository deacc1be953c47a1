// The screens a player sits on, left at rest: from one frame to the next only ambient
// decoration moves (the current level's rays, a pulsing glow), so a window shows them at a
// low frame rate, and not at all where a screen covers them; the clocks in the header
// change once a second and are drawn at once.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "endless/endless_shower.h"
#include "headless_game.h"
#include "painting/section_links.h"
#include "platform/backend/frame_renderer.h"
#include "platform/core/game_object.h"
#include "platform/io/settings_store.h"
#include "tutorials/gallery_tutorial.h"
#include "tutorials/meta_tutorial_manager.h"

namespace triptych::testing {
namespace {

class ScreensAtRest : public HeadlessGame {
 protected:
  void SetUp() override {
    HeadlessGame::SetUp();
    autoStart = false;
    // A player well on the road: every section open.
    store->SetInt(MetaTutorialManager::PASSED_KEY, 1);
    store->SetInt(GalleryTutorial::PASSED_KEY, 1);
  }
  struct Changes {
    int real = 0;     // frames that differ in more than ambient drawing
    int ambient = 0;  // frames that differ in ambient drawing only
  };
  // Steps `seconds` at 60 Hz and sorts each frame's change from the one before.
  Changes Watch(double seconds) {
    auto& frames = *game->service<engine::FrameRenderer>();
    engine::DrawList shown = frames.Build(*game);
    Changes changes;
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      game->Step();
      const engine::DrawList& next = frames.Build(*game);
      const engine::FrameChange change = next.ChangeFrom(shown);
      if (change == engine::FrameChange::Some) ++changes.real;
      if (change == engine::FrameChange::AmbientOnly) ++changes.ambient;
      shown = next;
    }
    return changes;
  }
};

TEST_F(ScreensAtRest, OnlyDecorationMovesBetweenTheClocksTicks) {
  ASSERT_FALSE(ShippedLevelBytes(40).empty()) << "content not baked";
  StartWindowOf(40);
  constexpr int kAny = 1000;
  struct Screen {
    const char* name;
    std::function<void()> open;
    int fewestAmbient, mostAmbient;  // frames with ambient changes only, over 180 frames
  };
  const Screen screens[] = {
      {"home view (the rays turn)", [] {}, 100, kAny},
      {"gallery (over the home view's rays)", [] { SectionLinks::Call(SectionLinks::OpenGallery); },
       0, 0},
      {"easel (the painter breathes)", [] { SectionLinks::Call(SectionLinks::OpenCreate); }, 1,
       kAny},
      {"tile styles", [] { SectionLinks::Call(SectionLinks::OpenCustomise); }, 0, 0},
      {"home view again", [] { SectionLinks::Call(SectionLinks::OpenMain); }, 100, kAny},
      {"endless panel (the rays show through its dim)",
       [this] {
         auto* shower = game->scenes().activeScene().FindComponent<EndlessShower>(true);
         ASSERT_NE(shower, nullptr);
         shower->Open();
       },
       100, kAny},
  };
  for (const Screen& screen : screens) {
    screen.open();
    Run(6);  // windows slide in, flowers open, counters count up, the painter waves
    const Changes changes = Watch(3);
    EXPECT_LE(changes.real, 3) << screen.name << ": at most the clocks' ticks, once a second";
    EXPECT_GE(changes.ambient, screen.fewestAmbient) << screen.name;
    EXPECT_LE(changes.ambient, screen.mostAmbient) << screen.name;
  }
}

TEST_F(ScreensAtRest, ABoardAtRestMovesOnlyItsGlows) {
  ASSERT_FALSE(ShippedLevelBytes(260).empty()) << "content not baked";
  autoStart = true;
  Play(260);
  Run(6);  // the tiles fall in and settle
  const Changes changes = Watch(3);
  EXPECT_LE(changes.real, 3) << "at most the clocks' ticks, once a second";
  EXPECT_GT(changes.ambient, 100) << "the free booster's glow pulses";
}

}  // namespace
}  // namespace triptych::testing
