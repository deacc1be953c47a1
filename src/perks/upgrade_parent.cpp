// The perk cards' actions.

#include "perks/upgrade_parent.h"

#include "perks/premium_controller.h"

namespace triptych {

// Creates the action object for a perk card and defines the daily coins action. FreeRelease shares
// the final return with values outside the enum, so the result is never null.
std::unique_ptr<UpgradeParent> UpgradeParent::For(UpgradeType type) {
  switch (type) {
    case UpgradeType::FreeReturn:
      return std::make_unique<FirstUpgrade>();
    case UpgradeType::Gold50:
      return std::make_unique<SecondUpgrade>();
    case UpgradeType::FreeRefresh:
      return std::make_unique<ThirdUpgrade>();
    case UpgradeType::Health7:
      return std::make_unique<FourthUpgrade>();
    case UpgradeType::FreeRelease:
      break;
  }
  return std::make_unique<FifthUpgrade>();
}

// CheckGold decides itself whether coins are due, so repeated calls are fine.
void SecondUpgrade::Action() { PremiumController::CheckGold(); }

}  // namespace triptych
