// The uniform random source.

#include "platform/core/random.h"

namespace engine {

// Scales raw 32-bit generator draws into integer and float ranges.
Random::Random() : gen_(std::random_device{}()) {}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
  // For span 6, a draw of 2^31 gives offset 3; 64-bit maths avoids overflow.
  return int(int64_t(min) + int64_t((uint64_t(NextUInt()) * span) >> 32));
}

float Random::Range(float min, float max) { return min + (max - min) * Value01(); }

// Keeps 24 bits, which float holds exactly; both ends are reachable.
float Random::Value01() { return float(NextUInt() >> 8) / float((1u << 24) - 1); }

}  // namespace engine
