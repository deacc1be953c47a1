#pragma once
// A vertical scroll view: its own rect is the viewport (children are clipped to it), the
// content is a child taller than it. Drag moves the content; released, it glides on and
// slows down; pulled past an end it stretches elastically and springs back.
// verticalNormalizedPosition is 1 at the top and 0 at the bottom.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/input/pointer_handler.h"

namespace engine {

class ScrollView : public Component, public PointerHandler {
 public:
  Handle<GameObject> content;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  float elasticity = 0.1f;          // seconds to spring back
  Event<float> onValueChanged;

  void Awake() override;
  void Update() override;

  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  // Pixels scrolled from the top (0 .. contentHeight - viewportHeight when in bounds).
  float scrollOffset() const { return offset_; }
  float maxOffset() const;
  float velocity() const { return velocity_; }
  void StopMovement() { velocity_ = 0; }

  bool WantsDrag() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { velocity_ = 0; }
  void OnBeginDrag(const PointerEvent&) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent&) override { dragging_ = false; }

 private:
  void Apply();
  float RubberBand(float overStretch) const;
  float viewportHeight() const;

  float offset_ = 0;
  float dragStartOffset_ = 0;
  float dragTravel_ = 0;
  float frameTravel_ = 0;
  float velocity_ = 0;
  float springSpeed_ = 0;
  float lastReported_ = -1;
  bool dragging_ = false;
};

}  // namespace engine
