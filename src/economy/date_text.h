#pragma once
// Dates in the settings store: one fixed text form, ISO 8601 in UTC to the second
// ("2026-12-24T05:21:28Z"), the same on every device and in every language. A stored text
// that does not read back as such a date counts as absent.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace triptych::date_text {

using TimePoint = std::chrono::system_clock::time_point;

std::string Format(TimePoint t);
std::optional<TimePoint> Parse(std::string_view text);

// The date stored under `key`, or `fallback` when the key is absent or unreadable (an
// unreadable text is logged once per read).
TimePoint Read(std::string_view key, TimePoint fallback);
void Write(std::string_view key, TimePoint t);

// The earliest date the store can hold ("0001-01-01T00:00:00Z" reads back as this).
TimePoint Earliest();

// The local calendar day of `t` as year * 10000 + month * 100 + day.
int LocalDay(TimePoint t);

// The daily reset after `now`: 06:00 local time of today when the hour of `now` is 5 or
// less, else of tomorrow (daylight saving as it is on that day).
TimePoint NextSixAm(TimePoint now);

}  // namespace triptych::date_text
