// Canvas: a full-screen UI root.
#include "platform/render/canvas.h"

#include "platform/core/game_object.h"
#include "platform/render/render_types.h"

namespace engine {

void Canvas::Awake() {
  Transform& t = transform();
  if (t.size == Vec2{}) t.size = Vec2{float(kCanvasWidth), float(kCanvasHeight)};
  t.pivot = Vec2{0, 0};
}

}  // namespace engine
