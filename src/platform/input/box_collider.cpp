// BoxCollider: point-in-box in the object's own frame.
#include "platform/input/box_collider.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace engine {

bool BoxCollider::ContainsWorldPoint(Vec2 world) const {
  Vec2 local = transform().InverseTransformPoint(world) - offset;
  return std::abs(local.x) <= std::abs(size.x) / 2 && std::abs(local.y) <= std::abs(size.y) / 2;
}

}  // namespace engine
