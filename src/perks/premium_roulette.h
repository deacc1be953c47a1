#pragma once
// The prize roulette of one perk card: a row of mystery slots opened one by one, each
// showing the next prize of the list; once `slotsAmount` slots are open the other slots
// leave the row and the claim button pays the whole prize, once (kept in the perk record
// and the settings store, so a restart shows the same roulette).

#include <vector>

#include "economy/reward.h"
#include "perks/upgrade_type.h"
#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/task.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace triptych {

class PremiumRouletteSlot;
struct RoulettePrize;

class PremiumRoulette : public engine::Component {
 public:
  static constexpr float SHRINK_TIME = 0.4f;  // an extra slot shrinks, then hides as long
  static constexpr float GLIDE_TIME = 0.3f;   // the slots left glide to their new places

  int Index = 0;
  int slotsAmount = 1;
  int goldAmount = 0;
  int releaseAmount = 0;
  int returnAmount = 0;
  int refreshAmount = 0;

  std::vector<engine::Handle<PremiumRouletteSlot>> slots;
  float slotSpacing = 0;                       // between slot centres in the row (local x)
  engine::Handle<engine::GameObject> blocker;  // shown until the roulette is unlocked
  engine::Handle<engine::GameObject> text;     // the hint while slots remain to be opened
  engine::Handle<engine::Button> ClaimButton;
  engine::Handle<engine::Text> ClaimButtonText;

  std::vector<RewardAmount> rewards;
  int unlockedSlots = 0;
  bool claimed = false;
  bool unlocked = false;

  void SetPrize(const RoulettePrize& prize);
  // Builds `rewards` from the amounts: coins, release, return, refresh, those above 0.
  void BuildRewards();
  void Unlock();
  void CheckButton();
  // After a spin: once slotsAmount slots are open, the unopened slots other than `spun`
  // shrink away until only slotsAmount remain.
  void RemoveExtraSlots(PremiumRouletteSlot* spun);
  // The claim button.
  void Claim();
  Reward Prize() const { return Reward(goldAmount, 0, releaseAmount, returnAmount, refreshAmount); }
  int ShownSlots() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<> HideLater(std::vector<engine::Handle<PremiumRouletteSlot>> leaving);
  void HideAtOnce();
  // Places the shown slots centred in the row, gliding or at once.
  void PlaceRow(bool glide);

  std::vector<engine::Handle<PremiumRouletteSlot>> leaving_;
  engine::ScopedConnection language_;
};

}  // namespace triptych
