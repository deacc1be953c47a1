// Local wall-clock ticks and back.

#include "perks/perk_time.h"

#include <ctime>

namespace triptych::perk_time {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Outside these years the system clock runs out (about 1677 to 2262): such a record time
// is read without the zone, clamped to the clock's ends.
constexpr std::int64_t kFirstYearTicks = 535'521'888'000'000'000;  // 1698-01-01
constexpr std::int64_t kLastYearTicks = 695'830'176'000'000'000;   // 2206-01-01

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

}  // namespace

DateTime ToRecord(TimePoint t) {
  using std::chrono::duration_cast;
  const auto us = duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
  const std::time_t secs = static_cast<std::time_t>(FloorDiv(us, 1'000'000));
  std::tm local{};
  localtime_r(&secs, &local);
  const std::int64_t wall = timegm(&local);  // the local fields read as if they were UTC
  const std::int64_t rest = (us - static_cast<std::int64_t>(secs) * 1'000'000) * 10;
  return {wall * kTicksPerSecond + rest + DateTime::kUnixEpochTicks, DateTimeKind::Local};
}

TimePoint FromRecord(const DateTime& d) {
  if (d.kind == DateTimeKind::Utc || d.ticks < kFirstYearTicks || d.ticks > kLastYearTicks)
    return d.ToSystemTime();
  const std::int64_t since = d.ticks - DateTime::kUnixEpochTicks;
  const std::time_t wall = static_cast<std::time_t>(FloorDiv(since, kTicksPerSecond));
  std::tm fields{};
  gmtime_r(&wall, &fields);
  fields.tm_isdst = -1;
  const std::time_t utc = std::mktime(&fields);
  const std::int64_t rest = since - static_cast<std::int64_t>(wall) * kTicksPerSecond;
  return std::chrono::system_clock::from_time_t(utc) +
         std::chrono::duration_cast<TimePoint::duration>(std::chrono::microseconds(rest / 10));
}

}  // namespace triptych::perk_time
