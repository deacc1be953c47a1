// Category easel icon.

#include "gallery/easel_reward.h"

#include "gallery/category_rewards.h"
#include "gallery/ready_motion.h"
#include "gallery/reward_tooltip.h"
#include "painting/reward_flights.h"
#include "painting/section_links.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "services/music.h"

namespace triptych {

// Shows the easel icon's state and turns a tap into a payment. Init stores the category and the
// earned flag that Claim relies on, so it has to run first; the claimed mark is read afresh from
// CategoryRewards. After paying, Claim starts the flight and runs Init again to swap the glow for
// the checkmark and stop the rocking.
bool EaselReward::Claimed() const { return CategoryRewards::EaselClaimed(category); }

void EaselReward::Init(PictureCategory of, bool earned) {
  category = of;
  ended = earned;
  const bool claimed = Claimed();
  if (auto* g = Checkmark.get()) g->SetActive(claimed);
  if (auto* g = Glow.get()) g->SetActive(ended && !claimed);
  const bool ready = ended && !claimed;
  // Init runs on each refresh, so RockWhileReady is called only when readiness changes. With no
  // easel object rocking_ stays as it was, and a later Init can still start it.
  if (engine::GameObject* easel = Easel.get(); easel != nullptr && ready != rocking_) {
    rocking_ = ready;
    RockWhileReady(engine(), easel->transform(), ready);
  }
}

void EaselReward::Click() {
  if (RewardHandler != nullptr) RewardHandler->Click(!ended && !Claimed());
}

bool EaselReward::Claim() {
  Music::Play("main_tap (2)");
  Click();
  // The tooltip was told of the tap above, so an unearned easel still answers it before this
  // return.
  if (!ended || Claimed()) return false;
  if (!CategoryRewards::ClaimEasel(category)) return false;
  LerpEasel();
  Init(category, ended);
  SectionLinks::Call(SectionLinks::CheckAlerts);
  return true;
}

void EaselReward::LerpEasel() {
  const engine::GameObject* from = Easel.get();
  const engine::GameObject* to = easelEndpos.get();
  if (from == nullptr || to == nullptr) return;
  engine().StartDetached(
      RewardFlights::Easel(from->transform().position(), to->transform().position()));
}

}  // namespace triptych
