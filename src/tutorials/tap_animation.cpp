// The tap effect's burst.

#include "tutorials/tap_animation.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"

namespace triptych {

// Grows and fades the ring on unscaled time, so a paused game does not freeze it, and destroys the
// object at the end of its life.
void TapAnimation::Update() {
  age_ += time().unscaledDeltaTime();
  const float t = std::min(1.0f, age_ / BURST);
  const float eased = 1 - (1 - t) * (1 - t);
  // Quick at first, then slowing: at 0.2 s t is 0.5, eased is 0.75, the scale 0.975 and the alpha
  // 0.375. From 0.4 s the ring stays at 1.2, fully transparent.
  transform().localScale = {0.3f + 0.9f * eased, 0.3f + 0.9f * eased};
  if (auto* image = GetComponent<engine::Image>()) image->color.a = 0.75f * (1 - t);
  if (age_ >= LIFETIME) gameObject().Destroy();
}

}  // namespace triptych
