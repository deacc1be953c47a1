#pragma once
// The random source of the board rules: every deal and reshuffle takes a freshly seeded
// generator from its level's source (LevelContext::Random). A fixed seed (tests, the bot,
// --seed) makes whole games repeatable. The forms without a source use the current level
// context's.

#include <cstddef>
#include <cstdint>
#include <random>

namespace triptych {

std::mt19937 NewGenerator(std::mt19937_64& source);
// Uniform in 0 .. count - 1 (count > 0).
std::size_t RandomIndex(std::mt19937_64& source, std::size_t count);
// Uniform in 0 .. 99.
int RandomPercent(std::mt19937_64& source);

// 0 seeds from the system's entropy source again.
void SeedCoreRandom(std::uint64_t seed);
std::mt19937 NewGenerator();
std::size_t RandomIndex(std::size_t count);
int RandomPercent();

}  // namespace triptych
