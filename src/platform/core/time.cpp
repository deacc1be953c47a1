// Frame time bookkeeping.

#include "platform/core/time.h"

#include <algorithm>

namespace engine {

// Turns clock readings into clamped, scaled frame deltas and running totals.
void Time::Start(double clockSeconds) {
  started_ = true;
  startSeconds_ = clockSeconds;
  lastSeconds_ = clockSeconds;
}

void Time::BeginFrame(double clockSeconds) {
  if (!started_) Start(clockSeconds);
  double raw = std::max(0.0, clockSeconds - lastSeconds_);
  // Keeps the latest reading: after 5.0, a reading of 4.0 gives raw 0 and leaves 5.0 here, so
  // realtime_ does not shrink.
  lastSeconds_ = std::max(lastSeconds_, clockSeconds);
  realtime_ = lastSeconds_ - startSeconds_;
  unscaledDeltaTime_ = float(std::min<double>(raw, maxDelta_));
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace engine
