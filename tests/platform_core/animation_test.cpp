// Animation player and the random source.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"

using engine::AnimationClip;
using engine::AnimationPlayer;
using engine::Engine;

namespace {

// Plays a short two-track clip through AnimationPlayer on a headless engine whose fixed step makes
// the sampled times exact, and draws from two equally seeded random sources side by side. Pulse
// builds the clip: the track without a path drives the object holding the player, the other drives
// its child "eye". AddClip has to come before Play, and time moves on only with Step.
AnimationClip Pulse() {
  AnimationClip clip;
  engine::AnimationTrack self;
  self.scale = {{0, {1, 1}}, {0.5f, {2, 2}}, {1, {1, 1}}};
  self.sprite = {{0, "idle"}, {0.5f, "blink"}};
  engine::AnimationTrack eye;
  eye.path = "eye";
  eye.rotation = {{0, 0}, {1, 90}};
  clip.tracks = {self, eye};
  return clip;
}

TEST(Animation, PlaysKeysOnItselfAndChildrenAndReportsTheEnd) {
  auto e = Engine::Headless(0.25);
  auto& g = e->scenes().activeScene().CreateObject("chest");
  auto& eye = e->scenes().activeScene().CreateObject("eye", &g.transform());
  auto& player = g.AddComponent<AnimationPlayer>();
  std::vector<std::string> sprites, ends;
  player.SetSpriteHandler([&](engine::GameObject&, const std::string& s) { sprites.push_back(s); });
  player.OnComplete.Subscribe(
      [&](const std::string& clip, int track) { ends.push_back(clip + std::to_string(track)); });
  player.AddClip("pulse", Pulse());
  EXPECT_FALSE(player.Play("missing"));
  ASSERT_TRUE(player.Play("pulse"));
  // Clip time 0.25 is halfway from scale 1 to 2, hence 1.5, and a quarter of the eye's 90 degrees,
  // hence 22.5.
  e->Step();
  EXPECT_NEAR(g.transform().localScale.x, 1.5f, 1e-5);
  EXPECT_NEAR(eye.transform().localRotation, 22.5f, 1e-4);
  player.Freeze(true);
  e->Step();
  EXPECT_NEAR(g.transform().localScale.x, 1.5f, 1e-5);
  player.Freeze(false);
  // At double speed a 0.25 step moves the clip by 0.5. The frozen step added nothing, so time goes
  // on from 0.25.
  player.SetTimeScale(2);
  e->Step();  // 0.75
  e->Step();  // 1.25 -> ends at 1
  EXPECT_NEAR(g.transform().localScale.x, 1, 1e-5);
  EXPECT_FALSE(player.IsPlaying("pulse"));
  EXPECT_EQ(ends, (std::vector<std::string>{"pulse0"}));
  EXPECT_EQ(sprites.back(), "blink");
}

TEST(Animation, LoopingClipKeepsPlaying) {
  auto e = Engine::Headless(0.4);
  auto& g = e->scenes().activeScene().CreateObject("o");
  auto& player = g.AddComponent<AnimationPlayer>();
  player.AddClip("pulse", Pulse());
  player.Play("pulse", true, 1);
  // Five steps of 0.4 reach 2.0, twice the clip's length, so a clip that did not loop would have
  // ended.
  for (int i = 0; i < 5; ++i) e->Step();
  EXPECT_TRUE(player.IsPlaying("pulse"));
  EXPECT_EQ(player.CurrentClip(1), "pulse");
  EXPECT_EQ(player.CurrentClip(0), "");
}

TEST(RandomSource, SeededIsRepeatableAndRangesHoldTheirBounds) {
  engine::Random a(123), b(123);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int x = a.Range(-3, 4);
    EXPECT_EQ(x, b.Range(-3, 4));
    EXPECT_GE(x, -3);
    EXPECT_LT(x, 4);
    seen.insert(x);
    float f = a.Range(0.5f, 1.5f);
    // Drawn and dropped so that b makes the same calls as a; otherwise the next integer comparison
    // would be out of step.
    b.Range(0.5f, 1.5f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 1.5f);
  }
  EXPECT_EQ(seen.size(), 7u);  // every value of the range turns up
  EXPECT_EQ(a.Range(5, 5), 5);
  // An upper bound below the lower one yields the lower bound.
  EXPECT_EQ(a.Range(5, 2), 5);
}

}  // namespace
