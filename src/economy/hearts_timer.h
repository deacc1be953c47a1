#pragma once
// Heart regeneration: one heart every 1800 counted seconds until the cap of 7, including
// the time the player was away (caught up when the main screen opens and when the game
// comes back into focus). One shared instance for the life of the process; at most one
// counting loop at a time (a loop that was stopped never counts again beside a newer one).

#include <chrono>

#include "platform/core/task.h"
#include "services/service_event.h"

namespace triptych {

class HeartsTimer {
 public:
  static constexpr int INTERVAL = 1800;

  static HeartsTimer& Instance();

  ServiceEvent<int> Tick;  // seconds left to the next heart, 1799 down to 0
  ServiceEvent<> Started;
  ServiceEvent<> Ended;  // the cap is reached: regeneration stops

  int currentSec = 0;
  bool Active = false;
  bool Closed = false;

  // The main screen opened: the catch-up since it last closed ("timer_close").
  void Open();
  // Starts counting when below the cap and not counting yet.
  void StartTimer();
  void ResetTimer();
  // The main screen is gone: the close time and the counted seconds are stored.
  void Close();
  void FocusOff();
  void FocusOn();

  bool IsOpen() const { return !Closed; }
  bool IsRunning() const { return Active; }
  // Seconds left to the next heart (for texts outside a tick).
  int SecondsLeft() const { return INTERVAL - currentSec; }

 private:
  HeartsTimer();
  void AddHeartsAfterAway(std::chrono::system_clock::time_point since);
  void Ring();
  engine::Task<> Loop(int generation);

  int generation_ = 0;
  bool resumeOnFocus_ = false;
  std::chrono::system_clock::time_point focusOffTime_;
};

}  // namespace triptych
