#pragma once
// Where time comes from. The wall clock when playing; a virtual clock in headless runs and
// tests, which moves only when told, so a test can jump half an hour in one call.

#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since an arbitrary origin.
  virtual double Seconds() const = 0;
  // Wall date-time, milliseconds since 1970-01-01 UTC.
  virtual int64_t UnixMillis() const = 0;
};

class WallClock final : public Clock {
 public:
  double Seconds() const override;
  int64_t UnixMillis() const override;
};

class VirtualClock final : public Clock {
 public:
  // Starts at 0 s monotonic and at the given wall time (default: the real current time).
  VirtualClock();
  explicit VirtualClock(int64_t unixMillis) : unixMillis_(unixMillis) {}

  double Seconds() const override { return seconds_; }
  int64_t UnixMillis() const override { return unixMillis_ + int64_t(seconds_ * 1000.0); }

  // Moves both the monotonic and the wall time forward (negative values are ignored).
  void Advance(double seconds) {
    if (seconds > 0) seconds_ += seconds;
  }
  // Sets the wall time now shown; the monotonic time is not touched.
  void SetUnixMillis(int64_t unixMillis) { unixMillis_ = unixMillis - int64_t(seconds_ * 1000.0); }

 private:
  double seconds_ = 0;
  int64_t unixMillis_ = 0;
};

}  // namespace engine
