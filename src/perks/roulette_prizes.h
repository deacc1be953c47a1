#pragma once
// The prizes of the five perk roulettes, content data ("Perks/roulettes.json"): per
// roulette the perk it belongs to, how many slots are opened before its prize can be
// claimed, and the prize (coins and the three boosters).
//
//   {"roulettes": [{"perk": "FreeReturn", "slotsAmount": 2, "gold": 50, "return": 5}, ...]}
//
// The roulette's index is its place in the list, which must name every perk once.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "economy/reward.h"
#include "perks/upgrade_type.h"

namespace triptych {

struct RoulettePrize {
  UpgradeType perk = UpgradeType::FreeReturn;
  int slotsAmount = 1;
  int goldAmount = 0;
  int releaseAmount = 0;
  int returnAmount = 0;
  int refreshAmount = 0;

  Reward Prize() const { return Reward(goldAmount, 0, releaseAmount, returnAmount, refreshAmount); }
  // Coins first, then the boosters release, return and refresh, each only when above 0.
  std::vector<RewardAmount> Rewards() const;
};

class RoulettePrizes {
 public:
  static constexpr const char* FOLDER = "Perks";
  static constexpr const char* FILE = "roulettes.json";
  static constexpr int MAX_SLOTS = 3;  // the slots a roulette shows

  using Table = std::array<RoulettePrize, UPGRADE_COUNT>;

  // nullopt with `error` set when the text is not such a table. A roulette needs at least
  // one prize kind and 1 to MAX_SLOTS slots, no more than its prize kinds.
  static std::optional<Table> Parse(const std::string& text, std::string& error);
  static std::optional<Table> Load(const std::filesystem::path& path, std::string& error);
  // The content's table; nullopt (with a warning in the log) when it is missing or damaged.
  static std::optional<Table> FromContent();
};

}  // namespace triptych
