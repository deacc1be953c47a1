// Attaching the file and network services to the engine's frame.

#include "platform/io/io_engine_link.h"

#include "platform/core/engine.h"

namespace engine {

IoServices& IoEngineLink::Attach(Engine& engine, std::unique_ptr<IoServices> io) {
  IoServices& attached = engine.SetService<IoServices>(std::move(io));
  // Looked up each frame rather than captured, so a replaced service is never pumped stale.
  engine.AddFrameHook(FramePhase::EarlyUpdate, [&engine] {
    if (auto* services = engine.service<IoServices>()) services->Pump();
  });
  return attached;
}

}  // namespace engine
