#pragma once
// The five perks (values as stored) and the kinds of prize a perk roulette pays.

#include <string>

namespace triptych {

enum class UpgradeType {
  FreeReturn = 0,
  Gold50 = 1,
  FreeRefresh = 2,
  Health7 = 3,
  FreeRelease = 4
};

inline constexpr int UPGRADE_COUNT = 5;

enum class SlotReward { GOLD = 0, RELEASE = 1, RETURN = 2, REFRESH = 3 };

struct RewardAmount {
  SlotReward reward = SlotReward::GOLD;
  int amount = 0;
  friend bool operator==(const RewardAmount&, const RewardAmount&) = default;
};

}  // namespace triptych
