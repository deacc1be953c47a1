#pragma once
// The lessons' pointing hand: it glides to its target in a straight line (1 s from the
// screen centre for a first target, 0.5 s from one target to the next) while the target
// breathes (1 -> 1.05, 0.5 s steps with 0.5 s pauses). Its fingertip is its origin.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace triptych {

class TutorialPointer : public engine::Component {
 public:
  static constexpr float PULSE_SCALE = 1.05f;
  static constexpr float PULSE_STEP = 0.5f;
  static constexpr float FIRST_MOVE = 1.0f;
  static constexpr float NEXT_MOVE = 0.5f;

  // `pulse` may be null (the target breathes by other means).
  void PointTo(engine::Vec2 at, engine::Transform* pulse, bool fromCenter);
  void Hide();
  bool Shown() const;
  engine::Vec2 target() const { return to_; }

  void Update() override;
  void OnDestroy() override { StopPulse(); }

 private:
  void StopPulse();
  engine::Vec2 from_;
  engine::Vec2 to_;
  float moveTime_ = 0;
  float moveLength_ = 0;
  engine::Handle<engine::GameObject> pulseTarget_;
  float pulseTime_ = 0;
};

}  // namespace triptych
