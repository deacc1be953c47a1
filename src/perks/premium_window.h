#pragma once
// The perk window: the five perk cards with their roulettes and a row of stars, one per
// active perk. It opens over a dim background, scaling in over 0.3 s of real time.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace triptych {

class PremiumButton;
class PremiumUpgrade;

class PremiumWindow : public engine::Component {
 public:
  static constexpr float SCALE_TIME = 0.3f;

  engine::Handle<PremiumButton> premiumButton;
  std::vector<engine::Handle<engine::GameObject>> stars;
  std::vector<engine::Handle<PremiumUpgrade>> upgrades;
  engine::Handle<engine::GameObject> panel;  // what scales in

  bool isOpen() const;
  void Open();
  void Close();
  // Star i lights while i is below the active perks; the perk button's stars follow.
  void UnlockStars();
  // How many stars are lit (star i when i < this).
  static int LitStars();
  static void LightStars(const std::vector<engine::Handle<engine::GameObject>>& row);
};

}  // namespace triptych
