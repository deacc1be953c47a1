// Moving a bar's glow with its fill.
#include "startup/slider_effect.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace triptych {

void SliderEffect::UpdateEffect() {
  if (filler == nullptr || effect == nullptr) return;
  const float t = std::clamp(filler->fillAmount, 0.0f, 1.0f);
  effect->transform().localPosition = StartPos + (EndPos - StartPos) * t;
}

}  // namespace triptych
