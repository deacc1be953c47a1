// Tweens: eases, timing, loops, sequences without drift, killing, dying targets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "probe.h"

using engine::Ease;
using engine::Engine;
using engine::Vec2;

namespace {

struct Tint : engine::Component, engine::Colorable {
  engine::Color color;
  engine::Color GetColor() const override { return color; }
  void SetColor(engine::Color c) override { color = c; }
};

TEST(Tweens, EveryEaseMapsZeroToZeroAndOneToOne) {
  const Ease eases[] = {Ease::Default,    Ease::Linear,    Ease::InQuart,  Ease::InOutQuad,
                        Ease::InOutExpo,  Ease::OutBounce, Ease::InBounce, Ease::InBack,
                        Ease::OutElastic, Ease::OutCirc,   Ease::OutQuad,  Ease::InQuad,
                        Ease::OutBack,    Ease::InOutSine};
  for (Ease e : eases) {
    SCOPED_TRACE(int(e));
    EXPECT_NEAR(engine::Evaluate(e, 0), 0, 1e-6);
    EXPECT_NEAR(engine::Evaluate(e, 1), 1, 1e-6);
    // Close to the ends the curves stay close to the ends (no jump at the boundary).
    EXPECT_NEAR(engine::Evaluate(e, 1e-4f), 0, 0.02);
    EXPECT_NEAR(engine::Evaluate(e, 1 - 1e-4f), 1, 0.02);
  }
  EXPECT_NEAR(engine::Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
  EXPECT_LT(engine::Evaluate(Ease::InBack, 0.2f), 0);  // InBack dips below the start
}

TEST(Tweens, MoveReachesTargetWithDelayAndCallsBackOnce) {
  auto e = Engine::Headless(0.1);
  auto& t = e->scenes().activeScene().CreateObject("o").transform();
  int completed = 0;
  e->tweens().Move(t, {10, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.2f).OnComplete([&] {
    ++completed;
  });
  e->Step();
  e->Step();
  EXPECT_EQ(t.position().x, 0);  // still in its delay
  e->Step();                     // 0.1 s into the move
  EXPECT_NEAR(t.position().x, 2, 1e-4);
  for (int i = 0; i < 10; ++i) e->Step();
  EXPECT_NEAR(t.position().x, 10, 1e-5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(e->tweens().count(), 0u);
}

TEST(Tweens, UnscaledTweenRunsWhilePausedScaledOneWaits) {
  auto e = Engine::Headless(0.1);
  auto& scene = e->scenes().activeScene();
  auto& window = scene.CreateObject("window").transform();
  auto& board = scene.CreateObject("board").transform();
  window.localScale = {0, 0};
  e->tweens().Scale(window, 1, 0.3f).SetUpdate(true);
  e->tweens().Scale(board, 3, 0.3f);
  e->time().SetTimeScale(0);
  for (int i = 0; i < 4; ++i) e->Step();
  EXPECT_NEAR(window.localScale.x, 1, 1e-5);
  EXPECT_EQ(board.localScale.x, 1);
}

TEST(Tweens, SequenceHandsLeftoverTimeOnSoChainsDoNotDrift) {
  // Steps of 0.3 s with frames of 0.25 s: every step ends mid-frame.
  auto e = Engine::Headless(0.25);
  auto& t = e->scenes().activeScene().CreateObject("o").transform();
  std::vector<std::string> marks;
  auto seq = e->tweens().NewSequence();
  for (int i = 1; i <= 4; ++i) {
    seq.Append(e->tweens().MoveLocal(t, {float(i), 0}, 0.3f).SetEase(Ease::Linear));
    seq.AppendCallback([&marks, i] { marks.push_back("step" + std::to_string(i)); });
  }
  seq.Join(e->tweens().Scale(t, 2, 0.3f).SetEase(Ease::Linear));  // beside the last move
  int done = 0;
  seq.OnComplete([&] { ++done; });

  e->Step();  // 0.25
  EXPECT_NEAR(t.localPosition.x, 0.25f / 0.3f, 1e-4);
  e->Step();  // 0.5: step 1 done, 0.2 into step 2
  EXPECT_NEAR(t.localPosition.x, 1 + 0.2f / 0.3f, 1e-4);
  EXPECT_EQ(marks, (std::vector<std::string>{"step1"}));
  e->Step();  // 0.75
  e->Step();  // 1.0: 0.1 into step 4
  EXPECT_NEAR(t.localPosition.x, 3 + 0.1f / 0.3f, 1e-4);
  EXPECT_NEAR(t.localScale.x, 1 + 0.1f / 0.3f, 1e-4);
  e->Step();  // 1.25: all done at 1.2
  EXPECT_NEAR(t.localPosition.x, 4, 1e-5);
  EXPECT_NEAR(t.localScale.x, 2, 1e-5);
  EXPECT_EQ(marks.size(), 4u);
  EXPECT_EQ(done, 1);
}

TEST(Tweens, LoopsAndYoyo) {
  auto e = Engine::Headless(0.25);
  auto& t = e->scenes().activeScene().CreateObject("o").transform();
  int done = 0;
  e->tweens().MoveLocal(t, {1, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(3, true).OnComplete([&] {
    ++done;
  });
  e->Step();
  e->Step();
  EXPECT_NEAR(t.localPosition.x, 1, 1e-5);
  e->Step();  // coming back
  EXPECT_NEAR(t.localPosition.x, 0.5f, 1e-5);
  for (int i = 0; i < 3; ++i) e->Step();
  EXPECT_NEAR(t.localPosition.x, 1, 1e-5);  // third loop goes forward again
  EXPECT_EQ(done, 1);
}

TEST(Tweens, KillByTargetStopsOnlyThatTargetsTweens) {
  auto e = Engine::Headless(0.1);
  auto& scene = e->scenes().activeScene();
  auto& a = scene.CreateObject("a");
  auto& b = scene.CreateObject("b");
  auto& tint = a.AddComponent<Tint>();
  int callbacks = 0;
  e->tweens().Move(a.transform(), {5, 5}, 1).OnComplete([&] { ++callbacks; });
  e->tweens().Fade(tint, 0, 1).OnComplete([&] { ++callbacks; });
  auto onB = e->tweens().Move(b.transform(), {5, 5}, 0.2f);
  auto seq = e->tweens().NewSequence();
  seq.Append(e->tweens().Rotate(a.transform(), 90, 0.5f));  // a's tween inside a sequence
  e->Step();
  EXPECT_EQ(e->tweens().KillTweens(a.transform()), 2);  // the move and the one in the sequence
  EXPECT_EQ(e->tweens().KillTweens(a), 2);  // the fade and the sequence (both bound to a)
  Vec2 frozen = a.transform().position();
  float rot = a.transform().localRotation;
  for (int i = 0; i < 12; ++i) e->Step();
  EXPECT_EQ(a.transform().position(), frozen);
  EXPECT_EQ(a.transform().localRotation, rot);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(onB.isActive());
  EXPECT_NEAR(b.transform().position().x, 5, 1e-5);

  // Kill with complete jumps to the end and calls back.
  e->tweens().Move(a.transform(), {9, 9}, 1).OnComplete([&] { ++callbacks; });
  EXPECT_EQ(e->tweens().KillTweens(a.transform(), true), 1);
  EXPECT_EQ(a.transform().position(), (Vec2{9, 9}));
  EXPECT_EQ(callbacks, 1);
}

TEST(Tweens, KillAllFromACompletionCallbackStopsTheRestAndKeepsWhatItStarts) {
  auto e = Engine::Headless(0.1);
  auto& scene = e->scenes().activeScene();
  auto& a = scene.CreateObject("a").transform();
  auto& b = scene.CreateObject("b").transform();
  auto& c = scene.CreateObject("c").transform();
  auto& tweens = e->tweens();
  tweens.Move(a, {1, 0}, 0.05f).SetEase(Ease::Linear).OnComplete([&] {
    tweens.KillAll();
    tweens.Move(c, {4, 0}, 0.2f).SetEase(Ease::Linear);
  });
  for (int i = 0; i < 3; ++i) tweens.Move(b, {9, 0}, 1).SetEase(Ease::Linear);
  e->Step();
  EXPECT_EQ(b.position(), (Vec2{0, 0}));  // killed before its turn in the pass
  for (int i = 0; i < 3; ++i) e->Step();
  EXPECT_EQ(b.position(), (Vec2{0, 0}));
  EXPECT_NEAR(c.position().x, 4, 1e-5);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST(Tweens, TweenWhoseObjectDiesEndsQuietly) {
  auto e = Engine::Headless(0.1);
  auto& scene = e->scenes().activeScene();
  auto& g = scene.CreateObject("card");
  auto& tint = g.AddComponent<Tint>();
  int callbacks = 0;
  e->tweens().Move(g.transform(), {1, 1}, 0.5f).OnComplete([&] { ++callbacks; });
  e->tweens().Fade(tint, 0, 0.5f).OnComplete([&] { ++callbacks; });
  auto seq = e->tweens().NewSequence();
  seq.Append(e->tweens().Scale(g.transform(), 2, 0.5f)).AppendCallback([&] { ++callbacks; });
  e->tweens().Float(g, 0, 1, 0.5f, [&](float) {}).OnComplete([&] { ++callbacks; });
  e->Step();
  g.Destroy();
  for (int i = 0; i < 10; ++i) e->Step();
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(e->tweens().count(), 0u);
}

TEST(Tweens, ShakeReturnsToWhereItStarted) {
  auto e = Engine::Headless(0.05);
  auto& t = e->scenes().activeScene().CreateObject("o").transform();
  t.localPosition = {3, 4};
  e->tweens().Shake(t, 0.5f, 0.2f, 20);
  e->Step();
  e->Step();
  EXPECT_NE(t.localPosition, (Vec2{3, 4}));
  EXPECT_LE((t.localPosition - Vec2{3, 4}).Length(), 0.2f + 1e-5f);
  for (int i = 0; i < 12; ++i) e->Step();
  EXPECT_EQ(t.localPosition, (Vec2{3, 4}));
}

}  // namespace
