// The level screen's camera fit and background choice.

#include <gtest/gtest.h>

#include "core/backgrounder.h"
#include "core/map_scaler.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace triptych {
namespace {

// Checks the camera fit, the background choice and the booster bar's timing, mostly on plain
// values; only the bar needs an engine, to supply the object that is moved. The fit shrinks
// orthographicSize in fixed steps until the board's left point reaches the margin. The bar's
// delayed moves run on a LevelClock that the test advances by hand.
TEST(MapScaler, ShrinksTheViewUntilTheBoardReachesTheLeftEdge) {
  MapScaler scaler(1080, 1920);
  engine::CameraView camera;
  camera.orthographicSize = 8;
  camera.x = 2.7f;
  scaler.ScaleMap(camera, {0, 0, 0}, {2.7f, -2.3f, 0});
  float sx = 0, sy = 0;
  camera.WorldToScreen(0, 0, sx, sy);
  EXPECT_LE(sx, MapScaler::LEFT_MARGIN);
  // Undoing one step must push the point back past the margin, which proves the shrinking stopped
  // at the first size that fits.
  camera.orthographicSize += MapScaler::SIZE_STEP;
  camera.WorldToScreen(0, 0, sx, sy);
  EXPECT_GT(sx, MapScaler::LEFT_MARGIN) << "one step less would not reach";
  // A constraint that can never reach the edge stops the shrinking instead of looping.
  engine::CameraView stuck;
  scaler.ScaleMap(stuck, {5, 0, 0}, {0, 0, 0});
  EXPECT_GT(stuck.orthographicSize, 0);
  EXPECT_EQ(scaler.lowerPosition.y, 1920 + 480);
  EXPECT_EQ(scaler.upperPosition.y, -480);
}

TEST(Backgrounder, OnePicturePerTwentyFiveLevelsThenTheLast) {
  Backgrounder bg;
  // The index is the level divided by 25, rounded down and capped at 4: 24 gives 0, 25 gives 1,
  // and 999 would give 39 but stays at 4.
  const std::pair<int, int> table[] = {{1, 0},  {24, 0},  {25, 1},  {49, 1},
                                       {50, 2}, {124, 4}, {999, 4}, {0, 0}};
  for (auto [level, index] : table) {
    bg.Choose(level);
    EXPECT_EQ(bg.currentIndex, index) << level;
    EXPECT_EQ(bg.background(), "backgrounds/band_" + std::to_string(index));
  }
}

}  // namespace
}  // namespace triptych

namespace triptych {
namespace {

TEST(MapScaler, BoosterBarComesInNextFrameAndGlowsAfterAPause) {
  auto e = engine::Engine::Headless();
  engine::GameObject* bar = nullptr;
  e->scenes().RegisterScene(1, [&](engine::Scene& s) { bar = &s.CreateObject("BusterHandler"); });
  e->scenes().LoadSceneImmediate(1);
  MapScaler scaler(1080, 1920);
  scaler.bustersPosition = {540, 1750, 0};
  LevelClock clock;
  int glows = 0;
  scaler.ShowBusters(bar->transform(), clock, [&] { ++glows; });
  // Showing the bar does not move it yet; the first clock advance does, however short.
  EXPECT_EQ(bar->transform().position().y, 0);
  clock.Advance(0.016);
  EXPECT_EQ(bar->transform().position().y, 1750);
  // The clock stands at 0.266 s here without a glow and at 0.326 s after the next advance, so the
  // pause ends between the two.
  clock.Advance(0.25);
  EXPECT_EQ(glows, 0);
  clock.Advance(0.06);
  EXPECT_EQ(glows, 1);
  // Without a clock the bar is moved within the call itself.
  scaler.HideBusters(bar->transform(), nullptr);
  EXPECT_EQ(bar->transform().position().y, scaler.lowerPosition.y);
  scaler.HideHeader(bar->transform());
  EXPECT_EQ(bar->transform().position().y, scaler.upperPosition.y);
}

}  // namespace
}  // namespace triptych
