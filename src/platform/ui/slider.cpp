// Slider: pointer x -> value.
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace engine {

// Maps a pointer position along the rect to a value, and the value back to the fill image and
// handle. Input goes through FollowPointer to SetValue, which clamps, stores, redraws and then
// notifies; an unchanged value stops before the redraw.
float Slider::normalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.f;
}

void Slider::SetValue(float v, bool notify) {
  // std::clamp needs its bounds in order, and minValue may be the larger.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (v == value_) return;
  value_ = v;
  Show();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::FollowPointer(const PointerEvent& e) {
  if (!interactable) return;
  Vec2 local = transform().InverseTransformPoint(Vec2{e.x, e.y});
  Rect r = transform().LocalRect();
  float t = r.w > 0 ? Clamp01((local.x - r.x) / r.w) : 0.f;
  // With a range of 10 to 30, a press a quarter of the way along gives 15.
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::Show() {
  float t = normalizedValue();
  if (auto* image = dynamic_cast<Image*>(fill.get())) {
    if (image->fillMethod == FillMethod::None) image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = t;
  }
  if (GameObject* h = handleObject.get()) {
    Rect r = transform().LocalRect();
    Vec2 world = transform().TransformPoint(Vec2{r.x + r.w * t, r.y + r.h / 2});
    h->transform().SetPosition(world);
  }
}

}  // namespace engine
