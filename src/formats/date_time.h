#pragma once
// A point in time as the binary records store it: 100 ns ticks since 0001-01-01 and a kind
// (unspecified, UTC or local) in the top two bits of one 64-bit word.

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

  // Conversions that read the ticks as UTC whatever the kind says.
  std::chrono::system_clock::time_point ToSystemTime() const {
    const auto us = (ticks - kUnixEpochTicks) / 10;
    return std::chrono::system_clock::time_point{std::chrono::microseconds{us}};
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
