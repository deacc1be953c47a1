// The per-level reward rule and its coin table.

#include "economy/level_reward.h"

namespace triptych {
namespace {

// The order of the tests matters: level 20 pays 5 because the range up to 25 is tested before the
// tens. Level 12 pays 10, level 30 pays 12, level 35 pays 10 and level 36 pays 5.
constexpr int CoinsOf(int level) {
  if (level <= 3) return 0;
  if (level == 12 || level == 19 || level == 24) return 10;
  if (level <= 25) return 5;
  if (level % 10 == 0) return 12;
  if (level % 10 == 5) return 10;
  return 5;
}

constexpr std::array<int, LevelReward::LEVELS> MakeTable() {
  std::array<int, LevelReward::LEVELS> table{};
  for (int level = 1; level <= LevelReward::LEVELS; ++level)
    table[static_cast<std::size_t>(level - 1)] = CoinsOf(level);
  return table;
}

// Built at compile time and kept for the whole run, so the reference Table returns stays valid.
constexpr std::array<int, LevelReward::LEVELS> kCoins = MakeTable();

}  // namespace

const std::array<int, LevelReward::LEVELS>& LevelReward::Table() { return kCoins; }

Reward LevelReward::GetReward(int level) {
  // The range is tested before the index is used. Level 0 or 501 gets 0 coins but still the one
  // paint.
  const int coins = level >= 1 && level <= LEVELS ? kCoins[static_cast<std::size_t>(level - 1)] : 0;
  return Reward(coins, 1, level == 5 ? 1 : 0, level == 7 ? 1 : 0, level == 9 ? 1 : 0);
}

}  // namespace triptych
