#pragma once
// Keeps a decoration alive: plays its special animation once, waits, plays its idle
// animation (looping, unless it is "None"), waits, and again, for as long as it is enabled
// and active. Waits count real time.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/task.h"

namespace engine {
class AnimationPlayer;
}

namespace triptych {

class IdleAnimationController : public engine::Component {
 public:
  bool active = false;
  engine::Handle<engine::AnimationPlayer> animation;
  std::string IdleAnimationName = "None";
  std::string SpecialAnimationName;
  float SpecialDuration = 1;
  float Rate = 4;

  void SetActive(bool value);
  void OnEnable() override;

 private:
  engine::Task<> Cycle();
};

}  // namespace triptych
