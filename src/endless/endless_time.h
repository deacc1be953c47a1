#pragma once
// The clock the endless mode counts its daily runs on: the game's trusted "now", the next
// 06:00 after a moment (local time), and the text form the reset time is stored in.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace triptych {

class EndlessTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // The trusted current time: the running engine's clock (virtual in headless runs).
  static TimePoint Now();
  // 06:00 local time of today when the hour of `now` is 5 or less, else of tomorrow.
  static TimePoint NextSixAm(TimePoint now);
  // "yyyy-mm-dd HH:MM:SS" in local time, the form Parse reads back.
  static std::string Format(TimePoint t);
  static std::optional<TimePoint> Parse(std::string_view text);
  // "hh:mm:ss" of a span (negative spans show 00:00:00); hours may pass 99.
  static std::string Duration(std::chrono::seconds span);
};

}  // namespace triptych
