#pragma once
// No window and no audio device: SDL runs with its dummy drivers, the clock is virtual and
// moves 1/60 s per frame, sound and devices are recording stand-ins.

#include <memory>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/sdl_session.h"

namespace engine {

class HeadlessBackend : public Backend {
 public:
  // Without a limit a headless run stops after this much virtual time.
  static constexpr double kDefaultSeconds = 600;
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit HeadlessBackend(std::string assetsDir);
  std::unique_ptr<Engine> CreateEngine() override;
  long Run(Engine& engine, const RunLimits& limits) override;
  bool headless() const override { return true; }

 private:
  SdlSession session_;
  std::string assetsDir_;
};

}  // namespace engine
