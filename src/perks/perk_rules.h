#pragma once
// The rules the perks change, as the rest of the game asks them: one free use of each
// booster in every level, the hearts cap of 7, the daily coins. Every perk is active from
// the first start; tests switch one off to see the rule without it.

#include "core/core_types.h"
#include "perks/upgrade_type.h"

namespace triptych {

class PerkRules {
 public:
  static bool Active(UpgradeType type);
  static void SetActive(UpgradeType type, bool active);
  static void ActivateAll();
  static int ActiveCount();

  // The perk that gives a level's free use of the booster.
  static UpgradeType FreeUsePerk(Boosters booster);
  static bool FreeUse(Boosters booster) { return Active(FreeUsePerk(booster)); }
  // 7 with the hearts perk, else the base cap (5).
  static int HeartsCap();
  // Makes the player's resources ask HeartsCap for their cap.
  static void Install();
};

}  // namespace triptych
