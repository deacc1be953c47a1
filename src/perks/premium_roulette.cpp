// A perk roulette: unlock, claim state, extra slots and the claim.

#include "perks/premium_roulette.h"

#include <algorithm>

#include "perks/premium_controller.h"
#include "perks/premium_roulette_slot.h"
#include "perks/roulette_prizes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/music.h"

namespace triptych {

// Runs a roulette from its prize amounts to the payment. The amounts become the `rewards` list,
// which must be built before Unlock, because Unlock caps the opened count by its length. Unlock
// restores the opened and claimed state from PremiumController; after that each slot's spin raises
// unlockedSlots and calls back into CheckButton and RemoveExtraSlots. Claim pays through
// PremiumController. Slots on their way out are listed in leaving_, shared by the animated and the
// immediate way of hiding them.
void PremiumRoulette::SetPrize(const RoulettePrize& prize) {
  slotsAmount = prize.slotsAmount;
  goldAmount = prize.goldAmount;
  releaseAmount = prize.releaseAmount;
  returnAmount = prize.returnAmount;
  refreshAmount = prize.refreshAmount;
  BuildRewards();
}

void PremiumRoulette::BuildRewards() {
  RoulettePrize p;
  p.goldAmount = goldAmount;
  p.releaseAmount = releaseAmount;
  p.returnAmount = returnAmount;
  p.refreshAmount = refreshAmount;
  rewards = p.Rewards();
}

int PremiumRoulette::ShownSlots() const {
  int shown = 0;
  for (const auto& s : slots)
    if (s.get() != nullptr && s->gameObject().activeSelf()) ++shown;
  return shown;
}

void PremiumRoulette::Unlock() {
  if (auto* b = blocker.get()) b->SetActive(false);
  unlocked = true;
  const int prizes = static_cast<int>(rewards.size());
  // The cap keeps rewards[i] below in range: with 3 opened slots recorded and 2 prizes, only 2
  // slots are restored.
  unlockedSlots = std::min(PremiumController::SpinnedSlots(Index), prizes);
  claimed = PremiumController::Claimed(Index);
  // A claimed roulette whose record of opened slots was lost shows its prize all the same.
  if (claimed) unlockedSlots = std::max(unlockedSlots, std::min(slotsAmount, prizes));
  // The record is kept per roulette, not per slot, so the opened slots are restored from the left,
  // whichever ones were tapped.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    PremiumRouletteSlot* slot = slots[i].get();
    if (slot == nullptr) continue;
    slot->gameObject().SetActive(true);
    // An extra slot that left earlier was shrunk to scale 0 and would stay invisible without this.
    slot->transform().localScale = {1, 1};
    if (static_cast<int>(i) < unlockedSlots) {
      slot->SetReward(rewards[i]);
      slot->ShowOpened();
    } else {
      slot->ShowClosed();
    }
  }
  CheckButton();
  if (unlockedSlots >= slotsAmount) {
    for (std::size_t i = static_cast<std::size_t>(std::max(0, slotsAmount)); i < slots.size(); ++i)
      if (auto* slot = slots[i].get()) slot->gameObject().SetActive(false);
  }
  PlaceRow(false);
}

void PremiumRoulette::CheckButton() {
  if (auto* button = ClaimButton.get()) {
    // The button stays visible after the claim, but disabled and with the "Claimed" label.
    button->gameObject().SetActive(unlocked && unlockedSlots == slotsAmount);
    button->SetInteractable(!claimed);
  }
  if (auto* hint = text.get()) hint->SetActive(unlocked && unlockedSlots < slotsAmount);
  if (auto* label = ClaimButtonText.get())
    label->text = Localizer::GetText(claimed ? "Claimed" : "Claim");
}

void PremiumRoulette::RemoveExtraSlots(PremiumRouletteSlot* spun) {
  if (unlockedSlots < slotsAmount) return;
  // Slots still shrinking are active and so are counted here. If two slots spin at once, the
  // second to finish may find the extra one already in leaving_; it is skipped below and nothing
  // is started twice.
  int count = ShownSlots();
  if (count == slotsAmount) return;
  std::vector<engine::Handle<PremiumRouletteSlot>> leaving;
  for (const auto& handle : slots) {
    if (count <= slotsAmount) break;
    PremiumRouletteSlot* slot = handle.get();
    // A slot still spinning already has `opened` set, so it keeps its place. With 3 slots,
    // slotsAmount 2 and two opened, only the third one leaves.
    if (slot == nullptr || slot == spun || slot->opened || !slot->gameObject().activeSelf())
      continue;
    if (std::find(leaving_.begin(), leaving_.end(), handle) != leaving_.end()) continue;
    leaving.push_back(handle);
    --count;
  }
  if (leaving.empty()) return;
  if (!isActiveAndEnabled()) {
    // HideAtOnce hides only what leaving_ holds, so the slots must be added first.
    leaving_.insert(leaving_.end(), leaving.begin(), leaving.end());
    HideAtOnce();
    return;
  }
  for (const auto& handle : leaving) {
    engine().tweens().Scale(handle->transform(), 0.0f, SHRINK_TIME).SetUpdate(true);
    leaving_.push_back(handle);
  }
  StartRoutine(HideLater(std::move(leaving)));
}

engine::Task<> PremiumRoulette::HideLater(
    std::vector<engine::Handle<PremiumRouletteSlot>> leaving) {
  // That is 0.8 s: 0.4 s of shrinking, then 0.4 s with the place left empty. PlaceRow comes after
  // the hiding because it lays out active slots only.
  co_await engine::WaitForSecondsRealtime(2 * SHRINK_TIME);
  for (const auto& handle : leaving) {
    if (auto* slot = handle.get()) slot->gameObject().SetActive(false);
    std::erase(leaving_, handle);
  }
  PlaceRow(true);
}

void PremiumRoulette::HideAtOnce() {
  for (const auto& handle : leaving_) {
    if (PremiumRouletteSlot* slot = handle.get()) {
      // A scale tween left running would go on changing a slot that is already hidden.
      engine().tweens().KillTweens(slot->transform());
      slot->gameObject().SetActive(false);
    }
  }
  leaving_.clear();
  PlaceRow(false);
}

void PremiumRoulette::PlaceRow(bool glide) {
  std::vector<PremiumRouletteSlot*> shown;
  for (const auto& handle : slots)
    if (PremiumRouletteSlot* slot = handle.get();
        slot != nullptr && slot->gameObject().activeSelf())
      shown.push_back(slot);
  // Centres the row on x = 0: with a spacing of 100, three slots stand at -100, 0 and 100, two at
  // -50 and 50. With no slot shown the value is not used.
  const float first = -slotSpacing * static_cast<float>(shown.size() - 1) / 2;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    engine::Transform& t = shown[i]->transform();
    const engine::Vec2 at{first + slotSpacing * static_cast<float>(i), t.localPosition.y};
    if (glide && isActiveAndEnabled())
      engine().tweens().MoveLocal(t, at, GLIDE_TIME).SetEase(engine::Ease::OutCirc).SetUpdate(true);
    else
      t.localPosition = at;
  }
}

void PremiumRoulette::Claim() {
  Music::Play("main_tap (2)");
  if (claimed || !unlocked || unlockedSlots < slotsAmount) return;
  // The whole prize is paid, not only what the opened slots show.
  if (!PremiumController::ClaimRoulette(Index, Prize())) {
    // A refusal means either claimed before or a batch the store did not take. Asking again tells
    // them apart: in the second case the button stays enabled for another try.
    claimed = PremiumController::Claimed(Index);
    CheckButton();
    return;
  }
  claimed = true;
  Music::Play("Slot_Win");
  CheckButton();
}

void PremiumRoulette::OnEnable() {
  language_ = Localizer::ChoseLanguage.Subscribe([this] { CheckButton(); });
}

void PremiumRoulette::OnDisable() {
  language_.Reset();
  // Slots still shrinking leave at once; the row is laid out again.
  HideAtOnce();
}

}  // namespace triptych
