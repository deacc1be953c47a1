#pragma once
// The glow that rides on the end of a progress bar: put between StartPos and EndPos by the
// bar's fill amount.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Image;
}

namespace triptych {

class SliderEffect : public engine::Component {
 public:
  engine::Image* filler = nullptr;  // the bar
  engine::Image* effect = nullptr;  // the glow
  engine::Vec2 StartPos;            // local positions of the glow at fill 0 and 1
  engine::Vec2 EndPos;

  void UpdateEffect();
};

}  // namespace triptych
