// The pointing hand's glide and its target's breathing.

#include "tutorials/tutorial_pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/ambient_motion.h"

namespace triptych {

void TutorialPointer::PointTo(engine::Vec2 at, engine::Transform* pulse, bool fromCenter) {
  // The old target must get its scale back before its handle is overwritten below.
  StopPulse();
  if (gameObject().activeSelf()) {
    // Starting from the current position, even in mid-glide, keeps the hand from jumping when it
    // is retargeted.
    from_ = transform().position();
    moveLength_ = NEXT_MOVE;
  } else if (fromCenter) {
    const engine::CanvasSize canvas = engine().canvasSize();
    from_ = {std::round(float(canvas.width) / 2), std::round(float(canvas.height) / 2)};
    moveLength_ = FIRST_MOVE;
  } else {
    from_ = at;
    // Zero length makes Update take the move as finished, which also avoids a division by zero.
    moveLength_ = 0;
  }
  to_ = at;
  moveTime_ = 0;
  gameObject().SetActive(true);
  // Placed at once, so the hand does not show at its old position until the next Update.
  transform().SetPosition(from_);
  if (pulse != nullptr) {
    pulseTarget_ = pulse->gameObject().handle();
    pulseTime_ = 0;
    // The breathing is decoration: a window at rest shows it at a lower frame rate.
    engine::AmbientMotion::Mark(pulse->gameObject(), true);
  }
}

void TutorialPointer::Hide() {
  StopPulse();
  gameObject().SetActive(false);
}

bool TutorialPointer::Shown() const { return gameObject().activeSelf(); }

void TutorialPointer::StopPulse() {
  if (auto* target = pulseTarget_.get()) {
    // The scale returns to 1, not to what the target had before the pulse.
    target->transform().localScale = {1, 1};
    engine::AmbientMotion::Mark(*target, false);
  }
  pulseTarget_ = {};
}

void TutorialPointer::Update() {
  const float dt = time().unscaledDeltaTime();
  moveTime_ += dt;
  const float t = moveLength_ > 0 ? std::min(1.0f, moveTime_ / moveLength_) : 1.0f;
  transform().SetPosition({from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t});
  if (auto* target = pulseTarget_.get()) {
    // The cycle lasts four steps, 2 s: grow, hold, shrink, rest. At 0.25 s the scale is 1.025,
    // from 0.5 to 1 s it stays 1.05, and at 1.25 s it is 1.025 again.
    pulseTime_ = std::fmod(pulseTime_ + dt, 4 * PULSE_STEP);
    float s = PULSE_SCALE;
    if (pulseTime_ < PULSE_STEP) {
      s = 1 + (PULSE_SCALE - 1) * (pulseTime_ / PULSE_STEP);
    } else if (pulseTime_ >= 3 * PULSE_STEP) {
      s = 1;
    } else if (pulseTime_ >= 2 * PULSE_STEP) {
      s = PULSE_SCALE - (PULSE_SCALE - 1) * ((pulseTime_ - 2 * PULSE_STEP) / PULSE_STEP);
    }
    target->transform().localScale = {s, s};
  }
}

}  // namespace triptych
