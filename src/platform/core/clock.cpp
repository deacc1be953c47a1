// The real clock and the virtual clock's default start date.

#include "platform/core/clock.h"

#include <chrono>

namespace engine {

double WallClock::Seconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t WallClock::UnixMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

VirtualClock::VirtualClock() : unixMillis_(WallClock().UnixMillis()) {}

}  // namespace engine
