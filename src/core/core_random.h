#pragma once
// The random source of the board rules: every deal and reshuffle takes a freshly seeded
// generator from here. A fixed seed (tests, the bot, --seed) makes whole games repeatable.

#include <cstddef>
#include <cstdint>
#include <random>

namespace triptych {

// 0 seeds from the system's entropy source again.
void SeedCoreRandom(std::uint64_t seed);
std::mt19937 NewGenerator();
// Uniform in 0 .. count - 1 (count > 0).
std::size_t RandomIndex(std::size_t count);
// Uniform in 0 .. 99.
int RandomPercent();

}  // namespace triptych
