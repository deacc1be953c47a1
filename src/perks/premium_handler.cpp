// The perk cards of the scene.

#include "perks/premium_handler.h"

#include "perks/perk_rules.h"
#include "perks/premium_controller.h"
#include "perks/premium_upgrade.h"

namespace triptych {

// Finds perk cards by type, counts the active ones and ties the perk record to the scene. Awake
// publishes the component through instance_ and reads the record only when it is not loaded yet,
// so a later Awake does not read it again.
void PremiumHandler::Awake() {
  instance_ = this;
  if (!PremiumController::loaded) PremiumController::LoadInfo();
}

void PremiumHandler::OnDestroy() {
  // A newer handler may already have replaced instance_ in its own Awake, so only the current one
  // clears it.
  if (instance_ == this) instance_ = nullptr;
}

void PremiumHandler::OnApplicationFocus(bool focused) {
  if (!focused) PremiumController::SaveInfo();
}

PremiumUpgrade* PremiumHandler::GetPremium(UpgradeType type) const {
  for (const auto& handle : upgrades)
    if (PremiumUpgrade* u = handle.get(); u != nullptr && u->upgradeType == type) return u;
  return nullptr;
}

int PremiumHandler::UnlockedAmount() const {
  int count = 0;
  for (const auto& handle : upgrades)
    if (PremiumUpgrade* u = handle.get(); u != nullptr && PerkRules::Active(u->upgradeType))
      ++count;
  return count;
}

}  // namespace triptych
