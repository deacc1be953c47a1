// Seedable random source of the board rules.

#include "core/core_random.h"

#include "core/level_context.h"

namespace triptych {

// Turns a level's 64-bit source into short-lived generators, indices and percentages. Each
// NewGenerator call takes one draw and keeps its low 32 bits as the seed, so equal seeds and an
// equal order of calls repeat a game. The overloads without a source forward to the current
// LevelContext.
std::mt19937 NewGenerator(std::mt19937_64& source) {
  return std::mt19937(static_cast<std::uint32_t>(source()));
}

std::size_t RandomIndex(std::mt19937_64& source, std::size_t count) {
  // A count of 0 would wrap count - 1 to the largest size_t.
  std::uniform_int_distribution<std::size_t> pick(0, count - 1);
  return pick(source);
}

int RandomPercent(std::mt19937_64& source) {
  std::uniform_int_distribution<int> pick(0, 99);
  return pick(source);
}

void SeedCoreRandom(std::uint64_t seed) { LevelContext::Current().Seed(seed); }

std::mt19937 NewGenerator() { return NewGenerator(LevelContext::Current().Random()); }

std::size_t RandomIndex(std::size_t count) {
  return RandomIndex(LevelContext::Current().Random(), count);
}

int RandomPercent() { return RandomPercent(LevelContext::Current().Random()); }

}  // namespace triptych
