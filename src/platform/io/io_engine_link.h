#pragma once
// Hooks the file and network services into the engine: they become the engine's
// IoServices service and their answers are pumped at the start of every frame, before
// objects update and routines resume.

#include <memory>

#include "platform/io/io_services.h"

namespace engine {

class Engine;

class IoEngineLink {
 public:
  // Hands `io` to the engine (engine.service<IoServices>() finds it) and pumps it each frame.
  static IoServices& Attach(Engine& engine, std::unique_ptr<IoServices> io);
};

}  // namespace engine
