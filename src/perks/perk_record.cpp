// The perk record's changes.

#include "perks/perk_record.h"

#include <algorithm>

#include "perks/perk_time.h"

namespace triptych::perk_record {

PremiumInfo Initial(std::chrono::system_clock::time_point now) {
  PremiumInfo info;
  info.openedSlots.assign(UPGRADE_COUNT, 0);
  info.nextPremiumGoldTime = perk_time::ToRecord(now);
  return info;
}

void AddSlot(PremiumInfo& info, int index) {
  // A negative index would turn into a huge unsigned one below, so it is ignored.
  if (index < 0) return;
  // An empty array gets its full length first, so opening a slot of roulette 0 leaves five counts,
  // not one.
  if (info.openedSlots.empty()) info.openedSlots.assign(UPGRADE_COUNT, 0);
  // A record from elsewhere may hold a shorter array: it grows to the index.
  const auto i = static_cast<std::size_t>(index);
  // An array of 2 asked for index 3 grows to 4, with the new counts at 0.
  if (info.openedSlots.size() <= i) info.openedSlots.resize(i + 1, 0);
  // The count stops at the largest 32-bit value, since one more would overflow.
  if (info.openedSlots[i] < INT32_MAX) ++info.openedSlots[i];
}

void AddClaimedRoulettes(PremiumInfo& info, int index) {
  if (!Claimed(info, index)) info.claimedRoulettes.push_back(index);
}

void SaveNextGoldTime(PremiumInfo& info, std::chrono::system_clock::time_point time) {
  info.nextPremiumGoldTime = perk_time::ToRecord(time);
}

int SpinnedSlots(const PremiumInfo& info, int index) {
  // An index outside the array, as in a short record, reads as nothing opened.
  if (index < 0 || static_cast<std::size_t>(index) >= info.openedSlots.size()) return 0;
  // A negative count in the record reads as 0.
  return std::max(0, info.openedSlots[static_cast<std::size_t>(index)]);
}

bool Claimed(const PremiumInfo& info, int index) {
  return std::find(info.claimedRoulettes.begin(), info.claimedRoulettes.end(), index) !=
         info.claimedRoulettes.end();
}

}  // namespace triptych::perk_record
