// A part's cover.

#include "painting/shape.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace triptych {

// The point goes through the parent's transform, not the cover's own; without a parent it is
// returned unchanged.
engine::Vec2 Shape::startPosition() const {
  engine::Transform* picture = transform().parent();
  return picture != nullptr ? picture->TransformPoint(startPoint) : startPoint;
}

}  // namespace triptych
