#pragma once
// Something with a colour a tween or an animation can drive (images, sprites, texts).

#include "platform/core/math.h"

namespace engine {

class Colorable {
 public:
  virtual ~Colorable() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

}  // namespace engine
