// Seedable random source of the board rules.

#include "core/core_random.h"

namespace triptych {

namespace {
std::mt19937_64& Master() {
  static std::mt19937_64 master{std::random_device{}()};
  return master;
}
}  // namespace

void SeedCoreRandom(std::uint64_t seed) {
  Master().seed(seed != 0 ? seed : std::random_device{}());
}

std::mt19937 NewGenerator() {
  return std::mt19937(static_cast<std::uint32_t>(Master()()));
}

std::size_t RandomIndex(std::size_t count) {
  std::uniform_int_distribution<std::size_t> pick(0, count - 1);
  return pick(Master());
}

int RandomPercent() {
  std::uniform_int_distribution<int> pick(0, 99);
  return pick(Master());
}

}  // namespace triptych
