#pragma once
// Makes a world object hittable by the pointer: a box of `size` world units around the
// object's position (plus offset), turning and scaling with it. Hits are ordered by the
// sortingOrder of the object's SpriteRenderer, if it has one.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class BoxCollider : public Component {
 public:
  Vec2 size{1, 1};
  Vec2 offset;
  bool ContainsWorldPoint(Vec2 world) const;
};

}  // namespace engine
