#pragma once
// What a perk card does when its perk acts: only the daily coins have an action (they are
// paid when due); the other perks change rules that are asked elsewhere (PerkRules).

#include <memory>

#include "perks/upgrade_type.h"

namespace triptych {

class UpgradeParent {
 public:
  virtual ~UpgradeParent() = default;
  virtual void Action() {}
  // The action object of a perk: FirstUpgrade for FreeReturn ... FifthUpgrade for
  // FreeRelease.
  static std::unique_ptr<UpgradeParent> For(UpgradeType type);
};

class FirstUpgrade : public UpgradeParent {};
class SecondUpgrade : public UpgradeParent {
 public:
  void Action() override;  // the daily coins check
};
class ThirdUpgrade : public UpgradeParent {};
class FourthUpgrade : public UpgradeParent {};
class FifthUpgrade : public UpgradeParent {};

}  // namespace triptych
