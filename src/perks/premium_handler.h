#pragma once
// The perks of the main scene: the perk cards, which perk each one is, how many are active.
// It also keeps the perk record on the disk when the game loses focus.

#include <vector>

#include "perks/upgrade_type.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace triptych {

class PremiumUpgrade;

class PremiumHandler : public engine::Component {
 public:
  static PremiumHandler* Instance() { return instance_; }

  std::vector<engine::Handle<PremiumUpgrade>> upgrades;

  // The first card of that perk, or null.
  PremiumUpgrade* GetPremium(UpgradeType type) const;
  // The active perks (all five).
  int UnlockedAmount() const;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

 private:
  static inline PremiumHandler* instance_ = nullptr;
};

}  // namespace triptych
