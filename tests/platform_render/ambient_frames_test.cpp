// Ambient drawing: which commands an AmbientMotion object flags, how a frame that moves only
// them is told from one with a real change, and the window's cadence for each kind.
#include <gtest/gtest.h>

#include "engine_helpers.h"
#include "platform/backend/draw_pacer.h"
#include "platform/backend/frame_renderer.h"
#include "platform/render/ambient_motion.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace engine {
namespace {

// Checks the three stages that let decoration move cheaply: marked objects flag their draw
// commands, comparing two draw lists tells ambient movement from real change, and the pacer turns
// that verdict into a decision to draw. The tests take the stages separately, the first on
// hand-recorded lists, the second on a headless scene and the last on simulated time, so none
// needs a window or a real clock.
TEST(DrawList, ChangeFromTellsAmbientChangesFromRealOnes) {
  auto rays = Texture::Solid(8, 8, 255, 255, 255, 255);
  // Same size and colour as rays but a separate object, so the Picture case shows that textures
  // are compared by identity, not by their pixels.
  auto other = Texture::Solid(8, 8, 255, 255, 255, 255);
  enum Change { Nothing, Turn, Move, Fade, Picture, Vertex, Flag, Path, Extra };
  // Records the same frame each time with at most one deviation. The quad and the triangle lie
  // between the SetAmbient calls; the background, the path and the extra rectangle stay outside.
  // Flag both turns the quad and leaves its ambient mark off, so it counts as real movement.
  auto record = [&](DrawList& l, Change change) {
    l.Clear({1, 2, 3, 255});
    l.AddRect({0, 0, 1080, 1920}, {40, 120, 40, 255});
    l.SetAmbient(change != Flag);
    l.AddQuad(change == Picture ? other.get() : rays.get(), {0, 0, 8, 8},
              {100, change == Move ? 101.f : 100.f, 300, 300},
              {255, 255, 255, change == Fade ? std::uint8_t{200} : std::uint8_t{255}},
              change == Turn || change == Flag ? 1.6f : 0.f);
    const Rgba8 white;
    l.AddTriangles(
        nullptr,
        {{0, 0, white, 0, 0}, {change == Vertex ? 9.f : 8.f, 0, white, 0, 0}, {0, 8, white, 0, 0}},
        {0, 1, 2});
    l.SetAmbient(false);
    l.AddRect({change == Path ? 21.f : 20.f, 20, 150, 150}, {255, 140, 180, 255});
    if (change == Extra) l.AddRect({0, 0, 1, 1}, {0, 0, 0, 255});
  };
  struct Case {
    Change change;
    FrameChange expected;
    const char* what;
  };
  const Case cases[] = {
      {Nothing, FrameChange::None, "the same frame"},
      {Turn, FrameChange::AmbientOnly, "the rays turned"},
      {Move, FrameChange::AmbientOnly, "the rays moved"},
      {Fade, FrameChange::AmbientOnly, "the glow faded"},
      {Picture, FrameChange::AmbientOnly, "another picture of the decoration"},
      {Vertex, FrameChange::AmbientOnly, "an ambient shape changed"},
      {Flag, FrameChange::Some, "turned and no longer ambient"},
      {Path, FrameChange::Some, "the path moved"},
      {Extra, FrameChange::Some, "something appeared"},
  };
  DrawList shown, next;
  record(shown, Nothing);
  for (const Case& c : cases) {
    record(next, c.change);
    EXPECT_EQ(next.ChangeFrom(shown), c.expected) << c.what;
  }
  // Turn and Flag record identical geometry, both with the angle 1.6, and differ only in the
  // ambient mark.
  record(next, Turn);
  record(shown, Flag);
  EXPECT_EQ(next.ChangeFrom(shown), FrameChange::None) << "the flag alone draws nothing new";

  // A screen drawn over the rays: a turn under a solid, opaque rectangle is no change.
  struct Cover {
    RectF rect;
    std::uint8_t alpha;
    FrameChange expected;
    const char* what;
  };
  // Taking the numbers as x, y, width and height, the quad spans 100 to 400 around 250. Turned by
  // 1.6 its half-extent grows from 150 to about 154, so it reaches from about 96 to 404: past the
  // third cover, but inside the fourth, which spans 50 to 450. A cover must hide both the old and
  // the new position.
  const Cover covers[] = {
      {{0, 0, 1080, 1920}, 255, FrameChange::None, "a screen over the rays"},
      {{0, 0, 1080, 1920}, 254, FrameChange::AmbientOnly, "a see-through dim"},
      {{100, 100, 300, 300}, 255, FrameChange::AmbientOnly, "the turned corners stick out"},
      {{50, 50, 400, 400}, 255, FrameChange::None, "covering the turned rays too"},
  };
  for (const Cover& c : covers) {
    record(shown, Nothing);
    record(next, Turn);
    shown.AddRect(c.rect, {0, 0, 0, c.alpha});
    next.AddRect(c.rect, {0, 0, 0, c.alpha});
    EXPECT_EQ(next.ChangeFrom(shown), c.expected) << c.what;
  }
}

TEST(AmbientFrames, AMarkFlagsWhatItsObjectAndChildrenDraw) {
  GameObject* marked = nullptr;
  testing::HeadlessGame game([&marked](Scene& s) {
    s.CreateObject("Camera").AddComponent<Camera>();
    GameObject& glow = s.CreateObject("glow");
    glow.AddComponent<SpriteRenderer>();
    AmbientMotion::Mark(glow, true);
    s.CreateObject("tile").AddComponent<SpriteRenderer>();
    Transform& canvas = testing::UiCanvas(s);
    GameObject& rays = testing::UiBox(s, canvas, "rays", {540, 400}, {300, 300});
    testing::UiBox(s, rays.transform(), "ray", {540, 400}, {100, 100});
    // The mark is set on the parent after its child was created, and the child's command is still
    // flagged.
    AmbientMotion::Mark(rays, true);
    marked = &rays;
    testing::UiBox(s, canvas, "flower", {540, 400}, {150, 150});
  });
  // Builds a new frame on each call, so a mark changed between two calls shows in the second.
  auto flags = [&] {
    std::vector<bool> out;
    for (const DrawCommand& c :
         game.engine().service<FrameRenderer>()->Build(game.engine()).commands())
      out.push_back(c.ambient);
    return out;
  };
  // World glow, world tile, then the canvas: rays, ray, flower.
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, true, true, false}));
  // Clearing the mark also clears it for the child ray, while the separately marked glow keeps its
  // own.
  AmbientMotion::Mark(*marked, false);
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, false, false, false}));
}

TEST(DrawPacer, AmbientFramesComeAtALowCadenceAndEverythingElseAtOnce) {
  // One pacer and one running clock serve all the cases, so their order matters: the row after the
  // tap checks that the effect of that input has worn off a second later.
  DrawPacer pacer;
  double now = 100;
  // Drawn frames of a second of 60 Hz steps; `jitter` moves every other step by 2 ms.
  auto second = [&](FrameChange change, bool inputFirst, bool jitter = false) {
    if (inputFirst) pacer.Input(now);
    int drawn = 0;
    for (int i = 0; i < 60; ++i) {
      // Jitter makes the gaps alternate between about 20.7 and 12.7 ms, but steps four apart stay
      // 66.7 ms apart, so the cadence of 15 in 60 should hold.
      const double at = now + i / 60.0 + (jitter ? (i % 2 == 0 ? -0.002 : 0.002) : 0.0);
      if (pacer.ShouldDraw(change, at)) ++drawn;
    }
    now += 1;
    return drawn;
  };
  struct Case {
    FrameChange change;
    bool input;
    bool jitter;
    int drawn;
    const char* what;
  };
  // At rest ambient movement is drawn on 15 of 60 steps, one in four. Input lifts that to every
  // step for the whole second, yet input without any change draws nothing.
  const Case cases[] = {
      {FrameChange::None, false, false, 0, "a still screen"},
      {FrameChange::AmbientOnly, false, false, 15, "rays turning at rest"},
      {FrameChange::AmbientOnly, false, true, 15, "the same with uneven steps"},
      {FrameChange::Some, false, false, 60, "the path dragged or a window sliding"},
      {FrameChange::AmbientOnly, true, false, 60, "rays just after a tap"},
      {FrameChange::AmbientOnly, false, false, 15, "a second later, at rest again"},
      {FrameChange::None, true, false, 0, "a tap that changes nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(second(c.change, c.input, c.jitter), c.drawn) << c.what;
}

}  // namespace
}  // namespace engine
