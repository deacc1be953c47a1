#pragma once
// Changes of the perk record: a roulette's opened slots, its claim, the time of the next
// daily coins.

#include <chrono>

#include "formats/premium_info.h"
#include "perks/upgrade_type.h"

namespace triptych::perk_record {

// The record of a first start: nothing opened, nothing claimed, coins due at `now`.
PremiumInfo Initial(std::chrono::system_clock::time_point now);
// Adds 1 to the roulette's opened slots (the array of five is made when missing).
void AddSlot(PremiumInfo& info, int index);
// Adds the roulette to the claimed ones unless it is there.
void AddClaimedRoulettes(PremiumInfo& info, int index);
void SaveNextGoldTime(PremiumInfo& info, std::chrono::system_clock::time_point time);
int SpinnedSlots(const PremiumInfo& info, int index);
bool Claimed(const PremiumInfo& info, int index);

}  // namespace triptych::perk_record
