// The settings' volume slider.

#include "services/custom_slider.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace triptych {

// Maps the knob's local x to a value from 0 to 1 and back. SetValue goes from value to position
// without raising the event, while MoveKnob and FollowPointer place the knob first and leave
// ChangeValue to derive the value, the fill and the event from it. Both directions use Width and
// TrackStart, which keeps them inverse. Width's floor of 1 keeps ChangeValue from dividing by zero
// when a child is unset.
float CustomSlider::Width() const {
  const engine::Image* f = filler.get();
  const engine::GameObject* k = knob.get();
  const float fill = f != nullptr ? f->transform().size.x : 0.0f;
  const float knobWidth = k != nullptr ? k->transform().size.x : 0.0f;
  return std::max(1.0f, fill - KNOB_MARGIN * knobWidth);
}

float CustomSlider::TrackStart() const {
  const engine::Image* f = filler.get();
  const float centre = f != nullptr ? f->transform().localPosition.x : 0.0f;
  return centre - Width() / 2;
}

void CustomSlider::SetValue(float v) {
  Value = std::clamp(v, 0.0f, 1.0f);
  if (auto* k = knob.get()) k->transform().localPosition.x = TrackStart() + Width() * Value;
  if (auto* f = filler.get()) f->fillAmount = Value;
}

void CustomSlider::ChangeValue() {
  engine::GameObject* k = knob.get();
  if (k == nullptr) return;
  const float start = TrackStart();
  // With a filler 400 wide centred at 0 and a knob 40 wide, the track is 340 long and starts at
  // -170, so a knob at -85 reads as 0.25.
  const float raw = (k->transform().localPosition.x - start) / Width();
  Value = std::clamp(raw, 0.0f, 1.0f);
  if (raw <= 0.0f || raw >= 1.0f) k->transform().localPosition.x = start + Width() * Value;
  if (auto* f = filler.get()) f->fillAmount = Value;
  onValueChanged.Invoke(Value);
}

void CustomSlider::MoveKnob(float dx) {
  if (auto* k = knob.get()) k->transform().localPosition.x += dx;
  ChangeValue();
}

void CustomSlider::FollowPointer(const engine::PointerEvent& e) {
  engine::GameObject* k = knob.get();
  if (k == nullptr) return;
  const float scale = transform().lossyScale().x;
  // World distance over scale gives local units: 100 to the right at scale 2 is local x 50.
  const float local = (e.x - transform().position().x) / (scale != 0 ? scale : 1.0f);
  k->transform().localPosition.x = local;
  ChangeValue();
}

}  // namespace triptych
