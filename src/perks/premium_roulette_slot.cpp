// A roulette slot: the tap, the spin and the reveal.

#include "perks/premium_roulette_slot.h"

#include <string>

#include "perks/premium_controller.h"
#include "perks/premium_roulette.h"
#include "platform/core/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/music.h"

namespace triptych {

// Draws a roulette's next prize on a tap, plays its animation and then reveals it. Spin takes the
// prize from the owning roulette and records the opened slot before the animation starts, so
// closing the window mid-spin does not lose it. SpinRoutine reveals the prize after SPIN_TIME and
// lets the roulette update its button and row; OnDisable does the same at once for a spin cut
// short.
const char* PremiumRouletteSlot::AnimationFor(SlotReward kind) {
  switch (kind) {
    case SlotReward::RELEASE:
      return "веник";
    case SlotReward::RETURN:
      return "возврат";
    case SlotReward::REFRESH:
      return "решафл";
    case SlotReward::GOLD:
      break;
  }
  return "монетки";
}

void PremiumRouletteSlot::SetReward(const RewardAmount& prize) {
  if (auto* t = amount.get()) t->text = "+" + std::to_string(prize.amount);
  // Indexed by the value of SlotReward, so the order here must match the order of that enum.
  const engine::Sprite* sprites[] = {gold, release, return_, refresh};
  if (auto* image = reward.get()) {
    image->sprite = sprites[static_cast<int>(prize.reward)];
    const float side = prize.reward == SlotReward::GOLD ? goldSize : boosterSize;
    image->transform().size = {side, side};
  }
  animationName = AnimationFor(prize.reward);
}

void PremiumRouletteSlot::SetAnimationShown(bool shown) {
  engine::AnimationPlayer* player = animation.get();
  if (player == nullptr) return;
  if (!shown) player->StopAll();
  player->gameObject().SetActive(shown);
}

void PremiumRouletteSlot::ShowOpened() {
  opened = true;
  if (auto* q = question.get()) q->SetActive(false);
  SetAnimationShown(false);
  if (auto* image = reward.get()) image->gameObject().SetActive(true);
  if (auto* t = amount.get()) t->gameObject().SetActive(true);
}

void PremiumRouletteSlot::ShowClosed() {
  opened = false;
  if (auto* q = question.get()) q->SetActive(true);
  SetAnimationShown(false);
  if (auto* image = reward.get()) image->gameObject().SetActive(false);
  if (auto* t = amount.get()) t->gameObject().SetActive(false);
}

void PremiumRouletteSlot::Spin() {
  PremiumRoulette* owner = roulette.get();
  if (owner == nullptr || opened || !owner->unlocked ||
      owner->unlockedSlots >= static_cast<int>(owner->rewards.size()))
    return;
  // Must come before unlockedSlots is refreshed below: the first spin shows rewards[0], but read
  // afterwards the index would already point to the next prize.
  SetReward(owner->rewards[static_cast<std::size_t>(owner->unlockedSlots)]);
  Music::Play("Roulette");
  PremiumController::SaveSlot(owner->Index);
  owner->unlockedSlots = PremiumController::SpinnedSlots(owner->Index);
  // Set at the start of the spin, not at the reveal: a second tap is ignored, and RemoveExtraSlots
  // called by another slot leaves this one in the row.
  opened = true;
  if (auto* q = question.get()) q->SetActive(false);
  SetAnimationShown(true);
  if (auto* player = animation.get()) player->Play(animationName, false);
  spinning_ = true;
  spin_ = StartRoutine(SpinRoutine());
}

engine::Task<> PremiumRouletteSlot::SpinRoutine() {
  co_await engine::WaitForSecondsRealtime(SPIN_TIME);
  spinning_ = false;
  ShowOpened();
  if (PremiumRoulette* owner = roulette.get()) {
    owner->CheckButton();
    owner->RemoveExtraSlots(this);
  }
  Music::Play("Slot_Win");
}

void PremiumRouletteSlot::OnDisable() {
  // The window closed mid-spin: the prize is there when it opens again.
  if (!opened) return;
  // Read before the flag is cleared: only a slot cut off mid-spin still owes the roulette the
  // RemoveExtraSlots call that SpinRoutine would have made.
  const bool wasSpinning = spinning_;
  spinning_ = false;
  ShowOpened();
  if (PremiumRoulette* owner = roulette.get()) {
    if (wasSpinning) owner->RemoveExtraSlots(this);
    owner->CheckButton();
  }
}

}  // namespace triptych
