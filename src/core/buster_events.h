#pragma once
// The three booster events. The booster bar raises them once a press is allowed and paid;
// the tray carries out Release and ReleaseLast, the level controller Refresh, both in the
// Rules slot, so anything listening in the After slot sees the effect already done.

#include "core/phased_event.h"

namespace triptych {

struct BusterEvents {
  static inline PhasedEvent<bool> Release;  // isFree: never charged (continue after a loss)
  static inline PhasedEvent<> ReleaseLast;
  static inline PhasedEvent<> Refresh;
};

}  // namespace triptych
