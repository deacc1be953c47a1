#pragma once
// A volume slider of the settings: a knob on a filled track. The knob is dragged (its
// SliderTogle) or the track pressed; the value is where the knob stands between the ends
// of the track, 0 to 1, and the filler fills as far.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/input/pointer_handler.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace triptych {

class CustomSlider : public engine::Component, public engine::PointerHandler {
 public:
  // The knob travels the filler's width less one and a half knobs.
  static constexpr float KNOB_MARGIN = 1.5f;

  engine::Handle<engine::GameObject> knob;  // a child: its local x is the position
  engine::Handle<engine::Image> filler;     // a child centred on the slider, filled to Value
  engine::Event<float> onValueChanged;

  float Value = 0;

  // Places the knob for v (clamped to 0-1) and fills the filler; tells nobody.
  void SetValue(float v);
  // Reads the value back from where the knob stands (snapping it to an end it passed),
  // fills the filler and tells the listeners.
  void ChangeValue();
  // Moves the knob by dx (a drag), then ChangeValue().
  void MoveKnob(float dx);

  // A press or a drag on the track puts the knob under the pointer.
  void OnPointerDown(const engine::PointerEvent& e) override { FollowPointer(e); }
  void OnDrag(const engine::PointerEvent& e) override { FollowPointer(e); }
  bool WantsDrag() const override { return true; }

 private:
  void FollowPointer(const engine::PointerEvent& e);
  float Width() const;
  float TrackStart() const;
};

}  // namespace triptych
