// WindowBackend: the wall-clock loop in a window.
#include "platform/backend/window_backend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "platform/backend/frame_renderer.h"
#include "platform/backend/headless_backend.h"
#include "platform/backend/platform_services.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/log.h"

namespace engine {
namespace {

// When the program's static objects were made: the start the first-frame times count from.
const auto kProgramStart = std::chrono::steady_clock::now();

// Runs the engine on the wall clock in an SDL window. CreateEngine wires window events to the
// engine's input, focus and quit calls and hooks DrawFrame in as the render step; Run then steps
// the engine until a quit or a limit, sleeping out what is left of a frame. DrawFrame builds the
// draw list and presents it only when the window is visible and the pacer agrees. With cost
// display on, it also sums timings that ReportCost logs and resets about once a second.
double MsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart)
      .count();
}

}  // namespace

WindowBackend::WindowBackend(std::string assetsDir)
    : session_(false), assetsDir_(std::move(assetsDir)) {
  // A failed session or window leaves window_ null; ok() reports that, and the other methods use
  // window_ unchecked.
  if (session_.ok()) window_ = SdlWindow::Open();
  if (window_) window_->SetIcon(assetsDir_ + "/icon.png");
}

std::unique_ptr<Engine> WindowBackend::CreateEngine() {
  auto engine = std::make_unique<Engine>(std::make_unique<WallClock>());
  // The Engine keeps its heap address when the unique_ptr is returned, so e stays good. The window
  // and pacer belong to this backend, which must therefore outlive every frame the engine runs.
  Engine* e = engine.get();
  SdlWindow* window = window_.get();
  WindowEvents events;
  DrawPacer* pacer = &pacer_;
  events.pointerDown = [e, pacer](float x, float y) {
    // Stamped with the same clock that DrawFrame passes to ShouldDraw, so the pacer can compare
    // the two times.
    pacer->Input(e->clock().Seconds());
    e->service<Input>()->InjectPointerDown({x, y});
  };
  events.pointerMove = [e, pacer](float x, float y) {
    pacer->Input(e->clock().Seconds());
    e->service<Input>()->InjectPointerMove({x, y});
  };
  events.pointerUp = [e, pacer](float x, float y) {
    pacer->Input(e->clock().Seconds());
    e->service<Input>()->InjectPointerUp({x, y});
  };
  events.key = [e, pacer](Key key, bool down) {
    pacer->Input(e->clock().Seconds());
    Keyboard& k = e->service<Input>()->keyboard();
    if (down) {
      k.Press(key);
    } else {
      k.Release(key);
    }
  };
  events.focus = [e](bool focused) { e->Focus(focused); };
  events.quit = [e] { e->RequestQuit(); };
  // The pump captures events by value because the local WindowEvents ends with this call while the
  // pump runs later.
  AttachPlatformServices(*engine, PlatformOptions{assetsDir_, false},
                         [window, events] { window->PumpEvents(events); });
  engine->SetRenderHook([this, e] { DrawFrame(*e); });
  return engine;
}

void WindowBackend::DrawFrame(Engine& engine) {
  // A scene loaded during this frame is drawn before its parts have started (they start at
  // the next frame): it counts as first drawn from its next frame on.
  const int scene = engine.scenes().activeSceneIndex();
  // With scene 1 last frame and scene 2 now, this is false; on the next frame it is true. The
  // initial -1 lets the very first frame count.
  const bool started = scene == lastFrameScene_ || lastFrameScene_ < 0;
  lastFrameScene_ = scene;
  window_->SetCanvasSize(engine.canvasSize());
  const DrawList* built = &engine.service<FrameRenderer>()->Build(engine);
  if (showCost_) {
    withCost_ = *built;  // the game's frame stays as it is for screenshots and records
    overlay_.AddTo(withCost_);
    built = &withCost_;
  }
  const DrawList& list = *built;
  const bool damaged = window_->TakeDamage();
  drawn_ = false;
  if (!window_->visible()) return;
  // Damage counts as a change whatever the lists say: after a resize or loss, a list equal to
  // onScreen_ no longer proves that the window shows it.
  const FrameChange change = damaged ? FrameChange::Some : list.ChangeFrom(onScreen_);
  if (!pacer_.ShouldDraw(change, engine.clock().Seconds())) return;
  Uint64 start = SDL_GetPerformanceCounter();
  window_->Present(list);
  // Updated only after a present, so the next comparison is with what the window shows and not
  // with a frame that was skipped.
  onScreen_ = list;
  drawn_ = true;
  if (showCost_ && started && scene != firstDrawnScene_) {
    firstDrawnScene_ = scene;
    char line[120];
    std::snprintf(line, sizeof line, "scene %d first drawn %.1f ms after the start", scene,
                  MsSinceStart());
    log::Info(line);
  }
  if (showCost_) {
    costSeconds_ +=
        double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    ++costDrawn_;
  }
}

void WindowBackend::ReportCost(double now) {
  ++costFrames_;
  if (now - costSince_ < 1.0) return;
  const FrameStats& s = window_->device().stats();
  // The mean is over drawn frames only: 0.09 s spent on 30 drawn frames gives 3.00 ms even if 60
  // ran. With none drawn it is 0, and the overlay keeps its earlier figures.
  const double ms = costDrawn_ > 0 ? costSeconds_ * 1000.0 / double(costDrawn_) : 0.0;
  if (costDrawn_ > 0) overlay_.Update(ms, s);
  char line[200];
  std::snprintf(line, sizeof line,
                "frames: %ld run, %ld drawn, %.2f ms a drawn frame; last drawn: %d commands, "
                "%d draw calls, %d texture switches, %d uploads",
                costFrames_, costDrawn_, ms, s.commands, s.drawCalls, s.textureSwitches, s.uploads);
  log::Info(line);
  costSince_ = now;
  costSeconds_ = 0;
  costFrames_ = costDrawn_ = 0;
}

long WindowBackend::Run(Engine& engine, const RunLimits& limits) {
  constexpr double kFrame = 1.0 / 60.0;
  long run = 0;
  double start = engine.clock().Seconds();
  // The clock's origin is arbitrary, so without this the first period would be measured from 0 and
  // could end on the first frame.
  costSince_ = start;
  while (!engine.quitRequested()) {
    const double frameStart = engine.clock().Seconds();
    engine.Step();
    ++run;
    if (showCost_) ReportCost(engine.clock().Seconds());
    // Limits are tested after the step, so at least one frame runs unless a quit was already
    // requested.
    if (limits.frames && run >= *limits.frames) break;
    if (limits.seconds && engine.clock().Seconds() - start >= *limits.seconds) break;
    // A drawn frame was paced by vsync. One that drew nothing, or a driver that does not
    // wait for the display, sleeps out the rest of the frame unless an event comes first.
    const double left = kFrame - (engine.clock().Seconds() - frameStart);
    // A 60 Hz frame lasts about 16.7 ms: one that took 4 ms waits up to 12.7 ms. A remainder of 1
    // ms or less is not slept.
    if (left > 0.001) window_->WaitForEvents(left);
  }
  return run;
}

std::unique_ptr<Backend> Backend::Create(bool headless, const std::string& assetsDir) {
  if (!headless) {
    // On failure this backend, with its SDL session, is destroyed at the end of the block, before
    // the headless one is made.
    auto window = std::make_unique<WindowBackend>(assetsDir);
    if (window->ok()) return window;
    log::Warning("no window could be opened; running headless instead");
  }
  return std::make_unique<HeadlessBackend>(assetsDir);
}

}  // namespace engine
