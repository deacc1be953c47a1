// Reward tooltips.

#include "gallery/reward_tooltip.h"

#include "platform/core/game_object.h"

namespace triptych {

// Sends each tap to all enabled tooltips through one shared event, so that opening one closes the
// rest. The sender's showable_ is set before the event, because the listeners read it from the
// sender.
void RewardTooltip::Click(bool showable) {
  showable_ = showable;
  rewardClicked.Invoke(this);
}

void RewardTooltip::Interact(RewardTooltip* clicked, bool showable) {
  engine::GameObject* p = plate.get();
  if (p == nullptr) return;
  if (clicked != this || !showable) {
    p->SetActive(false);
    return;
  }
  // A second tap on the same icon closes its plate again.
  p->SetActive(!p->activeSelf());
}

void RewardTooltip::Hide() {
  if (auto* p = plate.get()) p->SetActive(false);
}

void RewardTooltip::OnEnable() {
  listening_ = rewardClicked.Subscribe(
      [this](RewardTooltip* clicked) { Interact(clicked, clicked->showable_); });
}

void RewardTooltip::OnDisable() {
  rewardClicked.Unsubscribe(listening_);
  Hide();
}

}  // namespace triptych
