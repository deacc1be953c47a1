#pragma once
// The infinite-hearts period, in its first, thin form: the daily check the level screen
// runs when it starts and the events its texts listen to.

#include "services/service_event.h"

namespace triptych {

class InfiniteHeartsTimer {
 public:
  static InfiniteHeartsTimer& Instance();

  ServiceEvent<> Started;
  ServiceEvent<int> Tick;  // seconds left
  ServiceEvent<> Ended;

  // The daily check whether an infinite-hearts period has run out.
  void CheckInfinity() { ++checks_; }
  int checks() const { return checks_; }

 private:
  int checks_ = 0;
};

}  // namespace triptych
