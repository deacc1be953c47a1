// Trusted time and local-date arithmetic of the endless mode.

#include "endless/endless_time.h"

#include <cstdio>
#include <ctime>

#include "services/platform_access.h"

namespace triptych {

EndlessTime::TimePoint EndlessTime::Now() {
  // The engine's clock (virtual in headless runs), else the system clock.
  return TimePoint{std::chrono::milliseconds{platform_access::DeviceUnixMillis()}};
}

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

std::string EndlessTime::Format(TimePoint t) {
  const std::time_t s = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&s, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::optional<EndlessTime::TimePoint> EndlessTime::Parse(std::string_view text) {
  std::tm local{};
  char tail = 0;
  const std::string s(text);
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &local.tm_year, &local.tm_mon,
                  &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec, &tail) != 6) {
    return std::nullopt;
  }
  if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 ||
      local.tm_hour > 23 || local.tm_min > 59 || local.tm_sec > 60 || local.tm_year < 1970) {
    return std::nullopt;
  }
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  local.tm_isdst = -1;
  const std::time_t t = std::mktime(&local);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

std::string EndlessTime::Duration(std::chrono::seconds span) {
  long long total = span.count() < 0 ? 0 : span.count();
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                total % 60);
  return text;
}

}  // namespace triptych
