#pragma once
// A horizontal slider over its rect: value from minValue to maxValue (0..1 by default),
// set by pressing or dragging along it. The fill image (a horizontal fill) and the handle
// follow the value.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/input/pointer_handler.h"

namespace engine {

class Image;
class Transform;

class Slider : public Component, public PointerHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool interactable = true;
  Handle<Component> fill;           // an Image, filled horizontally to the value
  Handle<GameObject> handleObject;  // moved along the rect
  Event<float> onValueChanged;

  float value() const { return value_; }
  float normalizedValue() const;
  void SetValue(float v, bool notify = true);

  void Awake() override { Show(); }
  void OnPointerDown(const PointerEvent& e) override { FollowPointer(e); }
  void OnBeginDrag(const PointerEvent& e) override { FollowPointer(e); }
  void OnDrag(const PointerEvent& e) override { FollowPointer(e); }
  bool WantsDrag() const override { return true; }

 private:
  void FollowPointer(const PointerEvent& e);
  void Show();
  float value_ = 0;
};

}  // namespace engine
