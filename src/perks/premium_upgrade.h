#pragma once
// One perk card of the perk window: its perk, its roulette, its idle animation and its
// action. When the card is created its perk is active, its animation plays and its
// roulette opens.

#include <memory>

#include "perks/upgrade_parent.h"
#include "perks/upgrade_type.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace triptych {

class IdleAnimationController;
class PremiumRoulette;
class PremiumWindow;

class PremiumUpgrade : public engine::Component {
 public:
  int index = 0;
  UpgradeType upgradeType = UpgradeType::FreeReturn;
  engine::Handle<PremiumWindow> window;
  engine::Handle<PremiumRoulette> premiumRoulette;
  engine::Handle<IdleAnimationController> animation;
  std::unique_ptr<UpgradeParent> upgradeParent;

  void Start() override;
  void Action();
};

}  // namespace triptych
