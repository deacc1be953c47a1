// A perk card's creation.

#include "perks/premium_upgrade.h"

#include "perks/idle_animation_controller.h"
#include "perks/perk_rules.h"
#include "perks/premium_roulette.h"

namespace triptych {

void PremiumUpgrade::Start() {
  PerkRules::SetActive(upgradeType, true);  // every perk is active from the first start
  if (auto* idle = animation.get()) idle->SetActive(true);
  if (auto* roulette = premiumRoulette.get()) {
    roulette->BuildRewards();
    if (!roulette->rewards.empty()) roulette->Unlock();
  }
  upgradeParent = UpgradeParent::For(upgradeType);
}

void PremiumUpgrade::Action() {
  if (upgradeParent) upgradeParent->Action();
}

}  // namespace triptych
