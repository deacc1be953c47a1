// Which perks are active, and the rules they change.

#include "perks/perk_rules.h"

#include <array>

#include "economy/resources_manager.h"

namespace triptych {
namespace {

// One set of flags for the whole program, kept in memory only, so a switched-off perk is on again
// at the next start.
std::array<bool, UPGRADE_COUNT>& Flags() {
  static std::array<bool, UPGRADE_COUNT> flags{true, true, true, true, true};
  return flags;
}

bool Valid(UpgradeType type) {
  // An enum can carry a number outside its members. Such a value must not index the flags: Active
  // answers false for it and SetActive ignores it.
  const int i = static_cast<int>(type);
  return i >= 0 && i < UPGRADE_COUNT;
}

}  // namespace

bool PerkRules::Active(UpgradeType type) {
  return Valid(type) && Flags()[static_cast<std::size_t>(type)];
}

void PerkRules::SetActive(UpgradeType type, bool active) {
  if (Valid(type)) Flags()[static_cast<std::size_t>(type)] = active;
}

void PerkRules::ActivateAll() { Flags().fill(true); }

int PerkRules::ActiveCount() {
  int count = 0;
  for (bool on : Flags()) count += on ? 1 : 0;
  return count;
}

UpgradeType PerkRules::FreeUsePerk(Boosters booster) {
  switch (booster) {
    case Boosters::RELEASELAST:
      return UpgradeType::FreeReturn;
    case Boosters::REFRESH:
      return UpgradeType::FreeRefresh;
    case Boosters::RELEASE:
      break;
  }
  // RELEASE leaves the switch and ends here, as would a value that matches no case.
  return UpgradeType::FreeRelease;
}

int PerkRules::HeartsCap() {
  return Active(UpgradeType::Health7) ? ResourcesManager::HEARTS_THRESHOLD
                                      : ResourcesManager::BASE_HEARTS_CAP;
}

void PerkRules::Install() {
  // A function is handed over instead of a number, so a perk switched later changes the cap the
  // next time the source is asked.
  ResourcesManager::SetHeartsCapSource([] { return HeartsCap(); });
}

}  // namespace triptych
