#pragma once
// The cover of one part: shown until the part is painted. Its fill starts at startPoint
// (local canvas pixels of the picture) and grows to volume times the filler's size.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace triptych {

class Shape : public engine::Component {
 public:
  engine::Vec2 startPoint;  // in the picture's local pixels
  int volume = 1;
  engine::Vec2 startPosition() const;  // world position of startPoint
};

}  // namespace triptych
