#pragma once
// The perk record's dates and the game clock. The record keeps a wall-clock time of the
// player's zone (kind Local), as the record's other writers do; a UTC time in a record is
// read as UTC, an unspecified one as local.

#include <chrono>

#include "formats/date_time.h"

namespace triptych::perk_time {

using TimePoint = std::chrono::system_clock::time_point;

DateTime ToRecord(TimePoint t);
TimePoint FromRecord(const DateTime& d);

}  // namespace triptych::perk_time
