#pragma once
// The desktop window: "Triptych", 540x960, resizable, letterboxing the 1080x1920 canvas,
// vsync, the wall clock; mouse and touch as the pointer, focus changes sent to the game.

#include <memory>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/sdl_session.h"
#include "platform/backend/sdl_window.h"

namespace engine {

class WindowBackend : public Backend {
 public:
  // ok() is false when no window could be opened.
  explicit WindowBackend(std::string assetsDir);
  bool ok() const { return window_ != nullptr; }
  std::unique_ptr<Engine> CreateEngine() override;
  long Run(Engine& engine, const RunLimits& limits) override;
  bool headless() const override { return false; }

 private:
  SdlSession session_;
  std::string assetsDir_;
  std::unique_ptr<SdlWindow> window_;
};

}  // namespace engine
