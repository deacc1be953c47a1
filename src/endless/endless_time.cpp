// Local-date arithmetic of the endless mode on the trusted clock.

#include "endless/endless_time.h"

#include <cstdio>
#include <ctime>

namespace triptych {

EndlessTime::TimePoint EndlessTime::NextSixAm(TimePoint now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const bool tomorrow = local.tm_hour > 5;
  local.tm_hour = 6;
  local.tm_min = 0;
  local.tm_sec = 0;
  if (tomorrow) local.tm_mday += 1;  // mktime carries over month and year ends
  local.tm_isdst = -1;               // whatever daylight saving says on that day
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string EndlessTime::Duration(std::chrono::seconds span) {
  long long total = span.count() < 0 ? 0 : span.count();
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                total % 60);
  return text;
}

}  // namespace triptych
