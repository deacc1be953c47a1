// The process-wide infinite-hearts timer.

#include "economy/infinite_hearts_timer.h"

namespace triptych {

InfiniteHeartsTimer& InfiniteHeartsTimer::Instance() {
  static InfiniteHeartsTimer timer;
  return timer;
}

}  // namespace triptych
