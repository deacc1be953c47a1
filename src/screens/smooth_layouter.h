#pragma once
// Lets another object follow this one softly: every frame the target moves a share of the
// way to this object's local position.

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace triptych {

class SmoothLayouter : public engine::Component {
 public:
  engine::Handle<engine::GameObject> target;
  float smoothless = 0.2f;  // share of the way per frame, 0 ... 1

  void SetSmooth(float v) { smoothless = v; }
  void Update() override {
    engine::GameObject* t = target.get();
    if (t == nullptr) return;
    const engine::Vec2 from = t->transform().localPosition;
    const float share = std::clamp(smoothless, 0.0f, 1.0f);
    t->transform().localPosition = from + (transform().localPosition - from) * share;
  }
};

}  // namespace triptych
