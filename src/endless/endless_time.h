#pragma once
// Date arithmetic of the endless mode's daily runs: the next 06:00 after a moment (local
// time) and the countdown text. "Now" is the game's trusted clock (GetTime), and the reset
// time is stored in the settings store's one date form (date_text).

#include <chrono>
#include <string>

namespace triptych {

class EndlessTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // 06:00 local time of today when the hour of `now` is 5 or less, else of tomorrow.
  static TimePoint NextSixAm(TimePoint now);
  // "hh:mm:ss" of a span (negative spans show 00:00:00); hours may pass 99.
  static std::string Duration(std::chrono::seconds span);
};

}  // namespace triptych
