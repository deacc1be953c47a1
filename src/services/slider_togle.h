#pragma once
// The knob of a CustomSlider: dragging it moves it sideways by the drag.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/input/pointer_handler.h"

namespace triptych {

class CustomSlider;

class SliderTogle : public engine::Component, public engine::PointerHandler {
 public:
  engine::Handle<CustomSlider> slider;

  void OnDrag(const engine::PointerEvent& e) override;
  bool WantsDrag() const override { return true; }
};

}  // namespace triptych
