#pragma once
// Something with a 0..1 fill amount a tween can drive (radial or bar images).

namespace engine {

class Fillable {
 public:
  virtual ~Fillable() = default;
  virtual float GetFill() const = 0;
  virtual void SetFill(float fill) = 0;
};

}  // namespace engine
