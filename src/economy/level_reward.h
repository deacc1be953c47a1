#pragma once
// The reward of a won level: coins from the 500-entry table, one paint, and one booster on
// levels 5 (release), 7 (return) and 9 (reshuffle).

#include <array>

#include "economy/reward.h"

namespace triptych {

class LevelReward {
 public:
  static constexpr int LEVELS = 500;

  // Levels are numbered from 1; past the table a level pays no coins.
  static Reward GetReward(int level);
  // Entry L - 1 holds the coins of level L.
  static const std::array<int, LEVELS>& Table();
};

}  // namespace triptych
