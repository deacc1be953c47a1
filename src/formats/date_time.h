#pragma once
// A point in time as the binary records store it: 100 ns ticks since 0001-01-01 and a kind
// (unspecified, UTC or local) in the top two bits of one 64-bit word.

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace triptych {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
  static constexpr std::int64_t kUnixEpochTicks = 621355968000000000ll;

  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  // The stored word and back; a kind of 3 (not defined) is kept as Local, as readers of the
  // format do.
  std::uint64_t ToBinary() const {
    return (static_cast<std::uint64_t>(ticks) & kTicksMask) |
           (static_cast<std::uint64_t>(kind) << 62);
  }
  static DateTime FromBinary(std::uint64_t word) {
    const auto k = static_cast<std::uint8_t>(word >> 62);
    return {
        static_cast<std::int64_t>(word & kTicksMask),
        k == 1 ? DateTimeKind::Utc : (k == 0 ? DateTimeKind::Unspecified : DateTimeKind::Local)};
  }

  // Conversions that read the ticks as UTC whatever the kind says. The system clock spans
  // only about 1677 to 2262: times outside (the default 0001-01-01 among them) come out as
  // its first or last instant.
  std::chrono::system_clock::time_point ToSystemTime() const {
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    using Clock = std::chrono::system_clock;
    constexpr auto kFirst =
        duration_cast<microseconds>(Clock::time_point::min().time_since_epoch());
    constexpr auto kLast = duration_cast<microseconds>(Clock::time_point::max().time_since_epoch());
    const auto us = std::clamp((ticks - kUnixEpochTicks) / 10, kFirst.count(), kLast.count());
    return Clock::time_point{duration_cast<Clock::duration>(microseconds{us})};
  }
  static DateTime FromSystemTime(std::chrono::system_clock::time_point t,
                                 DateTimeKind kind = DateTimeKind::Utc) {
    const auto us =
        std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
    return {us * 10 + kUnixEpochTicks, kind};
  }

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace triptych
