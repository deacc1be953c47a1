// FrameRenderer: the scene walk into the frame's draw list.
#include "platform/backend/frame_renderer.h"

#include "platform/core/engine.h"

namespace engine {

const DrawList& FrameRenderer::Build(Engine& engine) {
  walker_.Build(engine.scenes(), &list_, nullptr);
  return list_;
}

}  // namespace engine
