#pragma once
// The painter beside the easel. The first time she appears in a run she waits a second,
// waves hello, then breathes quietly; when the game loses focus she stands still and she
// greets the player again when it comes back.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/task.h"

namespace triptych {

class ArtisAnimation : public engine::Component {
 public:
  static constexpr float GREETING_DELAY = 1.0f;   // real seconds before the first greeting
  static constexpr float GREETING_TIME = 4.633f;  // then the idle loop

  enum class Pose { Still, Greeting, Idle };

  void Start() override;
  void OnApplicationFocus(bool focused) override;
  Pose pose() const { return pose_; }

 private:
  engine::Task<> Greet(float delay);
  void Idle();
  void Stop();
  static inline bool greeted_ = false;  // once per process, as the figure first shows
  Pose pose_ = Pose::Still;
  engine::Vec2 rest_{};
  engine::Routine greeting_;
};

}  // namespace triptych
