#pragma once
// Turns a decoration of a button (its pattern) slowly while the button is shown. The turning
// is ambient: a window at rest shows it at a lower frame rate.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/render/ambient_motion.h"

namespace triptych {

class ButtonAnim : public engine::Component {
 public:
  static constexpr float DEGREES_PER_FRAME = 0.4f;

  engine::Handle<engine::GameObject> pattern;

  void Start() override {
    if (auto* p = pattern.get()) engine::AmbientMotion::Mark(*p, true);
  }
  // Update runs only while the object is shown, so the turning stops when it is hidden.
  void Update() override {
    if (auto* p = pattern.get()) p->transform().localRotation += DEGREES_PER_FRAME;
  }
};

}  // namespace triptych
