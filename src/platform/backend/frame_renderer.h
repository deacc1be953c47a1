#pragma once
// Builds the draw list of the engine's current frame (service: engine.service<FrameRenderer>()).

#include "platform/render/draw_list.h"
#include "platform/render/scene_renderer.h"

namespace engine {

class Engine;

class FrameRenderer {
 public:
  const DrawList& Build(Engine& engine);
  const DrawList& list() const { return list_; }

 private:
  SceneRenderer walker_;
  DrawList list_;
};

}  // namespace engine
