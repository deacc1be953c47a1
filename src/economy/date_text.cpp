// Stored dates: ISO 8601 UTC text.

#include "economy/date_text.h"

#include <date/date.h>

#include <ctime>
#include <sstream>

#include "platform/log.h"
#include "services/platform_access.h"

namespace triptych::date_text {

using std::chrono::seconds;

// Converts clock times to fixed-width UTC text for the settings store and back, and works out
// local calendar values. Write stores what Format produces, and Read passes it through Parse,
// using the caller's fallback when that fails. Earliest is the lower bound that Parse returns for
// far-past dates and LocalDay recognises.
TimePoint Earliest() {
  // The system clock cannot reach year 1; its earliest whole second is the stand-in.
  return std::chrono::time_point_cast<seconds>(TimePoint::min()) + seconds(1);
}

std::string Format(TimePoint t) {
  // Without the floor, %S would print the clock's fraction too, and Parse would refuse the longer
  // text.
  return date::format("%Y-%m-%dT%H:%M:%SZ", std::chrono::floor<seconds>(t));
}

std::optional<TimePoint> Parse(std::string_view text) {
  if (text.size() != 20 || text.back() != 'Z') return std::nullopt;
  std::istringstream in{std::string(text)};
  date::sys_seconds t;
  in >> date::parse("%Y-%m-%dT%H:%M:%SZ", t);
  if (in.fail()) return std::nullopt;
  // Before the clock's range (the year-1 default some stores hold): the earliest date.
  const date::year_month_day day{date::floor<date::days>(t)};
  if (day.year() < date::year(1678)) return Earliest();
  // A 64-bit count of nanoseconds spans about 1677 to 2262, so these whole years fit. The test
  // precedes the conversion below, which could overflow outside them.
  if (day.year() > date::year(2261)) return std::nullopt;
  return TimePoint(t);
}

TimePoint Read(std::string_view key, TimePoint fallback) {
  const std::string text = platform_access::GetString(key, "");
  if (text.empty()) return fallback;
  if (auto t = Parse(text)) return *t;
  engine::log::Warning("stored date " + std::string(key) + " = \"" + text +
                       "\" is not readable; taken as absent");
  return fallback;
}

void Write(std::string_view key, TimePoint t) { platform_access::SetString(key, Format(t)); }

int LocalDay(TimePoint t) {
  // 10101 is 1 January of year 1 in this form.
  if (t <= Earliest()) return 10101;
  const std::time_t raw = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  if (localtime_r(&raw, &local) == nullptr) return 0;
  // tm_year counts from 1900 and tm_mon from 0, so 126, 11 and 24 give 20261224.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

TimePoint NextSixAm(TimePoint now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // 05:59 leads to 06:00 today, while 06:00 itself already leads to tomorrow.
  const bool tomorrow = local.tm_hour > 5;
  local.tm_hour = 6;
  local.tm_min = 0;
  local.tm_sec = 0;
  if (tomorrow) local.tm_mday += 1;  // mktime carries over month and year ends
  // Lets mktime work out daylight saving for the target day; the flag copied from now could be an
  // hour off across a changeover.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace triptych::date_text
