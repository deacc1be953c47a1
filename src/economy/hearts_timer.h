#pragma once
// The heart regeneration timer, in its first, thin form: the calls the level screen makes
// when it opens and closes, and the events its texts listen to. Regeneration itself comes
// with the trusted clock.

#include "services/service_event.h"

namespace triptych {

class HeartsTimer {
 public:
  static HeartsTimer& Instance();

  ServiceEvent<int> Tick;  // seconds left
  ServiceEvent<> Ended;

  void Open() { open_ = true; }
  void StartTimer() {}
  void ResetTimer() {}
  void Close() { open_ = false; }
  bool IsOpen() const { return open_; }
  bool IsRunning() const { return false; }

 private:
  bool open_ = false;
};

}  // namespace triptych
