// Pre-level booster states.

#include "core/boosters/preboosters.h"

namespace triptych {

namespace {
// Snapshots three toggles into flags shared through the level context. Active reads those flags
// and not the toggles, so a toggle flipped after CheckBoosters changes nothing until the next
// call.
bool IsOn(const engine::Handle<engine::Toggle>& toggle) {
  const engine::Toggle* t = toggle.get();
  return t != nullptr && t->isOn();
}
}  // namespace

void Preboosters::CheckBoosters() const {
  prebooster1_active = IsOn(prebooster1);
  prebooster2_active = IsOn(prebooster2);
  prebooster3_active = IsOn(prebooster3);
}

bool Preboosters::Active(int number) {
  switch (number) {
    case 1:
      return prebooster1_active;
    case 2:
      return prebooster2_active;
    case 3:
      return prebooster3_active;
    default:
      return false;
  }
}

}  // namespace triptych
