#pragma once
// The tap effect: a ring that bursts where the player touched the screen, then removes
// itself after two seconds of real time.

#include "platform/core/component.h"

namespace triptych {

class TapAnimation : public engine::Component {
 public:
  static constexpr float BURST = 0.4f;     // the ring grows and fades in this time
  static constexpr float LIFETIME = 2.0f;  // then the object goes

  void Update() override;
  float age() const { return age_; }

 private:
  float age_ = 0;
};

}  // namespace triptych
