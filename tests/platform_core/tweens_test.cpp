// Tweens: eases, timing, loops, sequences without drift, killing, dying targets.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "probe.h"

using engine::Ease;
using engine::Engine;
using engine::Vec2;

namespace {

// Animates transforms, colours and plain floats on a headless engine and checks values, callbacks
// and the number of live tweens after a known number of Steps. The curve tests call Evaluate
// directly; the rest start tweens through e->tweens() and configure or kill them through the
// returned handles. Each of those tests picks its own frame length, so elapsed time is frames
// times that length, and a Linear ease makes the expected value a simple fraction of the duration.
// Tint is the component that Fade reads and writes through the Colorable interface. Callbacks
// write to the test's locals by reference.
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
    // The 0.02 margin on both ends is set by the steepest start: OutCirc at 1e-4 is sqrt(1 -
    // 0.9999 * 0.9999), about 0.014.
    EXPECT_NEAR(engine::Evaluate(e, 1 - 1e-4f), 1, 0.02);
  }
  // The two halves of the curve meet here: 2 * 0.5 * 0.5 = 0.5.
  EXPECT_NEAR(engine::Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
  EXPECT_LT(engine::Evaluate(Ease::InBack, 0.2f), 0);  // InBack dips below the start
}

// Reference values of the usual curves (easings.net forms) at a few points inside 0..1,
// where a wrong curve shows (the ends are pinned by the clamp whatever the curve).
struct EaseCase {
  // Becomes the last part of the generated test name, so it must be unique among the rows and hold
  // only letters, digits and underscores.
  const char* name;
  Ease ease;
  float at[5];  // at t = 0.1, 0.25, 0.5, 0.75, 0.9
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, MatchesTheReferenceValues) {
  const EaseCase& c = GetParam();
  // Must stay in the same order as the columns of EaseCase::at, since both are read with one
  // index.
  const float ts[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(engine::Evaluate(c.ease, ts[i]), c.at[i], 2e-5) << "t = " << ts[i];
  }
}

// A row can be checked by hand: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. Default carries the
// same numbers as OutQuad, so changing the default ease means changing its row. Values below 0 or
// above 1 belong to InBack, OutBack and OutElastic, which overshoot.
INSTANTIATE_TEST_SUITE_P(
    Tweens, EaseCurve,
    ::testing::Values(
        EaseCase{"Linear", Ease::Linear, {0.100000f, 0.250000f, 0.500000f, 0.750000f, 0.900000f}},
        EaseCase{"Default", Ease::Default, {0.190000f, 0.437500f, 0.750000f, 0.937500f, 0.990000f}},
        EaseCase{"OutQuad", Ease::OutQuad, {0.190000f, 0.437500f, 0.750000f, 0.937500f, 0.990000f}},
        EaseCase{"InQuad", Ease::InQuad, {0.010000f, 0.062500f, 0.250000f, 0.562500f, 0.810000f}},
        EaseCase{"InQuart", Ease::InQuart, {0.000100f, 0.003906f, 0.062500f, 0.316406f, 0.656100f}},
        EaseCase{
            "InOutQuad", Ease::InOutQuad, {0.020000f, 0.125000f, 0.500000f, 0.875000f, 0.980000f}},
        EaseCase{
            "InOutExpo", Ease::InOutExpo, {0.001953f, 0.015625f, 0.500000f, 0.984375f, 0.998047f}},
        EaseCase{
            "OutBounce", Ease::OutBounce, {0.075625f, 0.472656f, 0.765625f, 0.972656f, 0.988125f}},
        EaseCase{
            "InBounce", Ease::InBounce, {0.011875f, 0.027344f, 0.234375f, 0.527344f, 0.924375f}},
        EaseCase{
            "InBack", Ease::InBack, {-0.014314f, -0.064137f, -0.087698f, 0.182590f, 0.591172f}},
        EaseCase{"OutBack", Ease::OutBack, {0.408828f, 0.817410f, 1.087697f, 1.064137f, 1.014314f}},
        EaseCase{"OutElastic",
                 Ease::OutElastic,
                 {1.250000f, 0.911612f, 1.015625f, 1.005524f, 0.998047f}},
        EaseCase{"OutCirc", Ease::OutCirc, {0.435890f, 0.661438f, 0.866025f, 0.968246f, 0.994987f}},
        EaseCase{
            "InOutSine", Ease::InOutSine, {0.024472f, 0.146447f, 0.500000f, 0.853553f, 0.975528f}}),
    [](const ::testing::TestParamInfo<EaseCase>& p) { return std::string(p.param.name); });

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
  // 0.1 s of a 0.5 s linear move over 10 units: 0.1 / 0.5 * 10 = 2.
  EXPECT_NEAR(t.position().x, 2, 1e-4);
  // The move needs only four more frames; the others would expose a second callback or a tween
  // that stays in the list.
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
  // SetUpdate(true) puts this tween on unscaled time; the one on the board keeps the default and
  // follows the time scale.
  e->tweens().Scale(window, 1, 0.3f).SetUpdate(true);
  e->tweens().Scale(board, 3, 0.3f);
  e->time().SetTimeScale(0);
  // Four frames of 0.1 s cover the 0.3 s with one to spare.
  for (int i = 0; i < 4; ++i) e->Step();
  EXPECT_NEAR(window.localScale.x, 1, 1e-5);
  // Exact comparison is fine: the board's scale has not moved from its initial 1.
  EXPECT_EQ(board.localScale.x, 1);
}

TEST(Tweens, SequenceHandsLeftoverTimeOnSoChainsDoNotDrift) {
  // Steps of 0.3 s with frames of 0.25 s: every step ends mid-frame.
  auto e = Engine::Headless(0.25);
  auto& t = e->scenes().activeScene().CreateObject("o").transform();
  std::vector<std::string> marks;
  auto seq = e->tweens().NewSequence();
  for (int i = 1; i <= 4; ++i) {
    // All four tweens are created now, but each must take its start value when its turn comes. Had
    // step 2 started from the x of 0 seen here, it would stand at about 1.33 instead of 1.67 at
    // 0.5 s.
    seq.Append(e->tweens().MoveLocal(t, {float(i), 0}, 0.3f).SetEase(Ease::Linear));
    // Copies i, because the callback runs long after the loop variable is gone.
    seq.AppendCallback([&marks, i] { marks.push_back("step" + std::to_string(i)); });
  }
  // The last thing appended is a callback, yet Join lines up with the tween before it: the scale
  // starts at 0.9 s together with move 4, not at 1.2 s.
  seq.Join(e->tweens().Scale(t, 2, 0.3f).SetEase(Ease::Linear));  // beside the last move
  int done = 0;
  seq.OnComplete([&] { ++done; });

  e->Step();  // 0.25
  EXPECT_NEAR(t.localPosition.x, 0.25f / 0.3f, 1e-4);
  e->Step();  // 0.5: step 1 done, 0.2 into step 2
  // Step 1 ended at 0.3 s, inside this frame, and the 0.2 s left over went to step 2. Starting
  // step 2 only on the next frame would lose that time at every link.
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
  // The second argument makes every other loop run backwards. Three loops of 0.5 s go 0 to 1, 1 to
  // 0 and 0 to 1 again, so an odd count ends on the target. OnComplete belongs to the whole run,
  // not to each loop.
  e->tweens().MoveLocal(t, {1, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(3, true).OnComplete([&] {
    ++done;
  });
  e->Step();
  e->Step();
  EXPECT_NEAR(t.localPosition.x, 1, 1e-5);
  e->Step();  // coming back
  EXPECT_NEAR(t.localPosition.x, 0.5f, 1e-5);
  // Frames 4 to 6 reach 1.5 s, the end of the third loop.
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
  // Matches by the exact target, so the fade, whose target is the Tint component, is not counted
  // here.
  EXPECT_EQ(e->tweens().KillTweens(a.transform()), 2);  // the move and the one in the sequence
  EXPECT_EQ(e->tweens().KillTweens(a), 2);  // the fade and the sequence (both bound to a)
  Vec2 frozen = a.transform().position();
  float rot = a.transform().localRotation;
  // 1.2 s, longer than any of the killed tweens had to run, so a survivor would have moved the
  // object or called back by now.
  for (int i = 0; i < 12; ++i) e->Step();
  EXPECT_EQ(a.transform().position(), frozen);
  EXPECT_EQ(a.transform().localRotation, rot);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(onB.isActive());
  EXPECT_NEAR(b.transform().position().x, 5, 1e-5);

  // Kill with complete jumps to the end and calls back.
  e->tweens().Move(a.transform(), {9, 9}, 1).OnComplete([&] { ++callbacks; });
  // Applied inside the call: the end position and the callback are checked without another Step.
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
  // Takes 0.05 s, so it completes in the first 0.1 s frame and its callback changes the tween list
  // while the engine is still going through it.
  tweens.Move(a, {1, 0}, 0.05f).SetEase(Ease::Linear).OnComplete([&] {
    tweens.KillAll();
    // Started after KillAll within the same callback, so it must survive both the kill and the
    // rest of the pass.
    tweens.Move(c, {4, 0}, 0.2f).SetEase(Ease::Linear);
  });
  // Created after the tween on a, so their turn in the pass comes later and the kill reaches them
  // before they have moved b at all.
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
  // The sequence has no object of its own; it must end with the one its tween animates, without
  // running the appended callback.
  seq.Append(e->tweens().Scale(g.transform(), 2, 0.5f)).AppendCallback([&] { ++callbacks; });
  // The setter does nothing, so the first argument is the only link to the object, and the tween
  // has to end through that.
  e->tweens().Float(g, 0, 1, 0.5f, [&](float) {}).OnComplete([&] { ++callbacks; });
  e->Step();
  g.Destroy();
  // One second, twice the longest duration, so a callback that was still pending would have fired.
  for (int i = 0; i < 10; ++i) e->Step();
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(e->tweens().count(), 0u);
}

// Frames that land exactly on loop ends, and 0.1 s frames whose sum drifts past them: the
// last loop ends once, at its end value, and the tween is gone.
TEST(Tweens, LoopsEndingOnAFrameBoundaryCompleteOnce) {
  for (float frame : {0.25f, 0.1f}) {
    SCOPED_TRACE(frame);
    auto e = Engine::Headless(frame);
    auto& t = e->scenes().activeScene().CreateObject("o").transform();
    int done = 0;
    auto tween =
        e->tweens().MoveLocal(t, {1, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] {
          ++done;
        });
    // Rounds instead of truncating, since 0.1f is not exactly a tenth and a quotient just under 10
    // would cost a frame. This gives 4 frames of 0.25 s or 10 of 0.1 s.
    const int frames = static_cast<int>(std::lround(1.0f / frame));
    for (int i = 0; i < frames - 1; ++i) e->Step();
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(tween.isActive());
    e->Step();  // exactly the end of the second loop
    EXPECT_EQ(done, 1);
    // Without yoyo each loop restarts at 0, so a 0 here would mean that a third loop had begun.
    EXPECT_NEAR(t.localPosition.x, 1, 1e-5);
    EXPECT_FALSE(tween.isActive());
    for (int i = 0; i < 3; ++i) e->Step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(e->tweens().count(), 0u);
  }
}

// Killing with complete once the object is gone neither touches it nor calls back: the
// tween ended quietly with its object.
TEST(Tweens, KillWithCompleteAfterItsObjectIsGoneDoesNothing) {
  auto e = Engine::Headless(0.1);
  auto& g = e->scenes().activeScene().CreateObject("tile");
  int callbacks = 0;
  auto tween = e->tweens().Move(g.transform(), {4, 4}, 1).OnComplete([&] { ++callbacks; });
  auto linked = e->tweens().Float(g, 0, 1, 1, [&](float) {}).OnComplete([&] { ++callbacks; });
  e->Step();
  g.Destroy();
  e->Step();  // the object is freed at the end of this frame
  // From the Step above on, g and its transform are dangling and only the handles may be used. On
  // a live tween, Kill(true) would write the end value to the target and call back.
  tween.Kill(true);
  linked.Complete();
  e->Step();
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(tween.isActive());
  EXPECT_FALSE(linked.isActive());
}

TEST(Tweens, ShakeReturnsToWhereItStarted) {
  auto e = Engine::Headless(0.05);
  auto& t = e->scenes().activeScene().CreateObject("o").transform();
  // Away from the origin, so a shake that wrote bare offsets instead of start plus offset would
  // show.
  t.localPosition = {3, 4};
  e->tweens().Shake(t, 0.5f, 0.2f, 20);
  e->Step();
  e->Step();
  EXPECT_NE(t.localPosition, (Vec2{3, 4}));
  // The third argument of Shake bounds the distance from the start; 1e-5 allows for rounding.
  EXPECT_LE((t.localPosition - Vec2{3, 4}).Length(), 0.2f + 1e-5f);
  for (int i = 0; i < 12; ++i) e->Step();
  // Compared exactly: the start value has to be put back as stored, because subtracting the last
  // offset could leave a rounding error.
  EXPECT_EQ(t.localPosition, (Vec2{3, 4}));
}

}  // namespace
