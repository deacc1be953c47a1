// Category chest icon.

#include "gallery/reward_chest.h"

#include "gallery/category_rewards.h"
#include "gallery/ready_motion.h"
#include "gallery/reward_tooltip.h"
#include "painting/reward_flights.h"
#include "painting/section_links.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "services/music.h"

namespace triptych {

// Keeps a category's chest icon in step with its reward and pays it out on a tap. Init stores the
// contents and earned state, but whether it was claimed is asked of CategoryRewards each time, so
// icons of the same category share that answer.
bool RewardChest::Claimed() const { return CategoryRewards::ChestClaimed(category); }

void RewardChest::Init(const Reward& contents, bool earned, PictureCategory of) {
  reward = contents;
  ended = earned;
  category = of;
  const bool claimed = Claimed();
  if (auto* g = CheckMark.get()) g->SetActive(claimed);
  if (auto* g = Glow.get()) g->SetActive(ended && !claimed);
  Pulse(ended && !claimed);
}

void RewardChest::Pulse(bool on) {
  engine::GameObject* chest = ChestImage.get();
  // An unchanged state is left alone, so a repeated Init does not restart the rocking.
  if (chest == nullptr || on == pulsing_) return;
  pulsing_ = on;
  RockWhileReady(engine(), chest->transform(), on);
}

void RewardChest::Click() {
  if (RewardHandler != nullptr) RewardHandler->Click(!ended && !Claimed());
}

bool RewardChest::ClaimRewards() {
  Music::Play("main_tap (2)");
  // Runs for every tap: an unearned chest toggles its tooltip, while an earned one sends false,
  // which hides the tooltips.
  Click();
  if (!ended || Claimed()) return false;
  if (!CategoryRewards::ClaimChest(category)) return false;
  Music::Play("core_money");
  RewardFlights::Chest(reward);
  // Reads the claimed state again, so the glow and rocking can give way to the check mark.
  Init(reward, ended, category);
  SectionLinks::Call(SectionLinks::CheckAlerts);
  return true;
}

}  // namespace triptych
