#pragma once
// The perk record: roulette progress and the time of the next daily coins. A null array in
// a file reads as empty.

#include <cstdint>
#include <vector>

#include "formats/date_time.h"

namespace triptych {

struct PremiumInfo {
  bool active = false;
  std::vector<std::int32_t> boughtIndexes;
  std::vector<std::int32_t> openedSlots;  // per roulette: slots opened so far
  std::vector<std::int32_t> claimedRoulettes;
  DateTime nextPremiumGoldTime;
  friend bool operator==(const PremiumInfo&, const PremiumInfo&) = default;
};

}  // namespace triptych
