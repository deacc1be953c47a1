// The screens a player sits on, left at rest: from one frame to the next only ambient
// decoration moves (the current level's rays, a pulsing glow), so a window shows them at a
// low frame rate; the clocks in the header change once a second and are drawn at once.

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
  struct Screen {
    const char* name;
    std::function<void()> open;
    bool decorated;  // has ambient motion of its own at rest
  };
  const Screen screens[] = {
      {"home view", [] {}, true},
      {"gallery", [] { SectionLinks::Call(SectionLinks::OpenGallery); }, false},
      {"easel", [] { SectionLinks::Call(SectionLinks::OpenCreate); }, false},
      {"tile styles", [] { SectionLinks::Call(SectionLinks::OpenCustomise); }, false},
      {"home view again", [] { SectionLinks::Call(SectionLinks::OpenMain); }, true},
      {"endless panel",
       [this] {
         auto* shower = game->scenes().activeScene().FindComponent<EndlessShower>(true);
         ASSERT_NE(shower, nullptr);
         shower->Open();
       },
       false},
  };
  for (const Screen& screen : screens) {
    screen.open();
    Run(6);  // windows slide in, flowers open, counters count up, the painter waves
    const Changes changes = Watch(3);
    EXPECT_LE(changes.real, 3) << screen.name << ": at most the clocks' ticks, once a second";
    if (screen.decorated) {
      EXPECT_GT(changes.ambient, 100) << screen.name << ": the rays turn";
    }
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
