// HeadlessBackend: virtual-clock frames.
#include "platform/backend/headless_backend.h"

#include <cmath>

#include "platform/backend/platform_services.h"
#include "platform/core/engine.h"
#include "platform/log.h"

namespace engine {

HeadlessBackend::HeadlessBackend(std::string assetsDir)
    : session_(true), assetsDir_(std::move(assetsDir)) {}

std::unique_ptr<Engine> HeadlessBackend::CreateEngine() {
  auto engine = Engine::Headless(kFrameSeconds);
  AttachPlatformServices(*engine, PlatformOptions{assetsDir_, true});
  return engine;
}

long HeadlessBackend::Run(Engine& engine, const RunLimits& limits) {
  // A frame limit wins over a time limit; a negative one counts as none.
  long frames = limits.frames.value_or(-1);
  if (frames < 0) {
    double seconds = limits.seconds.value_or(kDefaultSeconds);
    if (!limits.seconds)
      log::Info("headless run without a limit: stopping after 600 s of game time");
    // Rounds up to whole frames. The small subtraction keeps floating-point noise from adding one:
    // 0.5 s is 30 frames even if the division lands just above 30. Negative seconds give 0.
    frames = static_cast<long>(std::ceil(std::max(0.0, seconds) / kFrameSeconds - 1e-9));
  }
  long run = 0;
  // Quitting is checked between steps, so the frame that asks to quit is still counted.
  while (run < frames && !engine.quitRequested()) {
    engine.Step();
    ++run;
  }
  return run;
}

}  // namespace engine
