// The process-wide heart regeneration timer.

#include "economy/hearts_timer.h"

namespace triptych {

HeartsTimer& HeartsTimer::Instance() {
  static HeartsTimer timer;
  return timer;
}

}  // namespace triptych
