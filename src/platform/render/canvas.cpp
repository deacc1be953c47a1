// Canvas: a full-screen UI root.
#include "platform/render/canvas.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace engine {

// Gives the root the canvas size only while its own is still the default, but resets the pivot
// regardless.
void Canvas::Awake() {
  Transform& t = transform();
  const CanvasSize canvas = engine().canvasSize();
  if (t.size == Vec2{}) t.size = Vec2{float(canvas.width), float(canvas.height)};
  t.pivot = Vec2{0, 0};
}

}  // namespace engine
