// WindowBackend: the wall-clock loop in a window.
#include "platform/backend/window_backend.h"

#include <SDL.h>

#include "platform/backend/frame_renderer.h"
#include "platform/backend/headless_backend.h"
#include "platform/backend/platform_services.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/log.h"

namespace engine {

WindowBackend::WindowBackend(std::string assetsDir) : session_(false), assetsDir_(std::move(assetsDir)) {
  if (session_.ok()) window_ = SdlWindow::Open();
  if (window_) window_->SetIcon(assetsDir_ + "/icon.png");
}

std::unique_ptr<Engine> WindowBackend::CreateEngine() {
  auto engine = std::make_unique<Engine>(std::make_unique<WallClock>());
  Engine* e = engine.get();
  SdlWindow* window = window_.get();
  WindowEvents events;
  events.pointerDown = [e](float x, float y) { e->service<Input>()->InjectPointerDown({x, y}); };
  events.pointerMove = [e](float x, float y) { e->service<Input>()->InjectPointerMove({x, y}); };
  events.pointerUp = [e](float x, float y) { e->service<Input>()->InjectPointerUp({x, y}); };
  events.key = [e](Key key, bool down) {
    Keyboard& k = e->service<Input>()->keyboard();
    if (down) {
      k.Press(key);
    } else {
      k.Release(key);
    }
  };
  events.focus = [e](bool focused) { e->Focus(focused); };
  events.quit = [e] { e->RequestQuit(); };
  AttachPlatformServices(*engine, PlatformOptions{assetsDir_, false},
                         [window, events] { window->PumpEvents(events); });
  engine->SetRenderHook([e, window] { window->Present(e->service<FrameRenderer>()->Build(*e)); });
  return engine;
}

long WindowBackend::Run(Engine& engine, const RunLimits& limits) {
  long run = 0;
  double start = engine.clock().Seconds();
  while (!engine.quitRequested()) {
    Uint64 frameStart = SDL_GetPerformanceCounter();
    engine.Step();
    ++run;
    if (limits.frames && run >= *limits.frames) break;
    if (limits.seconds && engine.clock().Seconds() - start >= *limits.seconds) break;
    // Vsync paces the loop; where a driver ignores it, keep to about 60 frames a second.
    double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    double left = 1.0 / 60.0 - spent;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
  return run;
}

std::unique_ptr<Backend> Backend::Create(bool headless, const std::string& assetsDir) {
  if (!headless) {
    auto window = std::make_unique<WindowBackend>(assetsDir);
    if (window->ok()) return window;
    log::Warning("no window could be opened; running headless instead");
  }
  return std::make_unique<HeadlessBackend>(assetsDir);
}

}  // namespace engine
