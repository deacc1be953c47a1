#pragma once
// Infinite hearts for a while: a period of counted seconds during which starting a level
// costs nothing. Its state is in the settings store, so a period survives restarts; the
// first-start five minutes count while the game is away too, the daily hour only while it
// is in focus. One shared instance; at most one counting loop at a time.

#include <chrono>

#include "platform/core/task.h"
#include "services/service_event.h"

namespace triptych {

class InfiniteHeartsTimer {
 public:
  static constexpr int DAILY_SECONDS = 3600;
  static constexpr int FIRST_START_SECONDS = 300;

  static InfiniteHeartsTimer& Instance();

  ServiceEvent<> Started;
  ServiceEvent<int> Tick;  // seconds left in the period
  ServiceEvent<> Ended;

  // Stored state.
  bool Active() const;
  int goal() const;
  int currentSec() const;
  bool isTickWhenOut() const;
  int SecondsLeft() const { return goal() - currentSec(); }

  bool Closed = false;
  bool TimerStarted = false;
  bool isFocus = true;

  // Reached through ResourcesManager::SetInfiniteHearts: a running period is not replaced.
  void StartTimer(int val, bool tickWhenOut);
  // When the level screen starts: a stored period goes on counting.
  void CheckInfinity();
  void ResetTimer();
  void Close();
  void SetFocusOff() { isFocus = false; }
  void SetFocusOn() { isFocus = true; }

  // The daily hour: on the first main screen of a new calendar day a fresh hour replaces
  // whatever period runs. "incomeTime" keeps the day of the last check.
  void CheckDaily();

 private:
  InfiniteHeartsTimer() = default;
  void ContinueTimer();
  void StartLoop();
  engine::Task<> Loop(int generation);

  int generation_ = 0;
};

}  // namespace triptych
