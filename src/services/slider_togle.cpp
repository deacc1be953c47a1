// A slider's knob under the finger.

#include "services/slider_togle.h"

#include "platform/core/transform.h"
#include "services/custom_slider.h"

namespace triptych {

void SliderTogle::OnDrag(const engine::PointerEvent& e) {
  CustomSlider* s = slider.get();
  if (s == nullptr) return;
  const float scale = s->transform().lossyScale().x;
  s->MoveKnob(e.deltaX / (scale != 0 ? scale : 1.0f));
}

}  // namespace triptych
