// The chest window: variant, amount labels, opening and claim.

#include "screens/chest_reward_window.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween_runner.h"
#include "platform/render/ambient_motion.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/music.h"

namespace triptych {

// Runs the chest window from opening to closing. Either Open stores the reward, resets the window
// through Show and starts OpenChest, which plays the lid and starts two more routines for the
// amounts and the claim button. Claim then stops those routines and hands over to CloseLater. The
// routines share the reward, the claimed flag and the handles, and look a handle up again after a
// wait because its object may have gone meanwhile. Labels alone decides which three amounts a
// booster chest shows, so Open and RevealAmounts agree.
std::array<ChestRewardWindow::Amount, 3> ChestRewardWindow::Labels(const Reward& r, int* variant,
                                                                   bool* fallback) {
  const bool c = r.Coins > 0, l = r.Release > 0, ret = r.Return > 0, f = r.Refresh > 0;
  using A = Amount;
  int v = 0;
  bool other = false;
  std::array<A, 3> labels{A::Return, A::Coins, A::Refresh};
  // The cases are tried in order, each asking for three amounts above 0. Coins 5, Return 1,
  // Refresh 1 and Release 0 give variant 0; with all four above 0 the first case wins as well.
  if (c && ret && f) {
    v = 0;
  } else if (l && ret && f) {
    v = 1;
    labels = {A::Release, A::Return, A::Refresh};
  } else if (c && ret && l) {
    v = 2;
    labels = {A::Release, A::Coins, A::Return};
  } else if (c && l && f) {
    v = 3;
    labels = {A::Release, A::Coins, A::Refresh};
  } else {
    // No three amounts match, for example coins alone: variant 0 and its labels stay, and the
    // caller learns of it through the fallback flag.
    other = true;
  }
  if (variant != nullptr) *variant = v;
  if (fallback != nullptr) *fallback = other;
  return labels;
}

// Still true while the window shrinks after a claim, until CloseLater switches it off.
bool ChestRewardWindow::visible() const {
  const auto* w = window.get();
  return w != nullptr && w->activeInHierarchy();
}

void ChestRewardWindow::Show(bool paints) {
  auto* w = window.get();
  auto* m = main.get();
  if (w == nullptr || m == nullptr) return;
  // Ends what is left of an earlier opening, including a CloseLater that would hide the window
  // again. The Open methods therefore start their routine only after Show.
  StopAllRoutines();
  w->SetActive(true);
  engine().tweens().KillTweens(m->transform());
  m->transform().localScale = {0, 0};
  engine().tweens().Scale(m->transform(), 1.0f, 0.2f).SetUpdate(true);
  if (auto* b = claimButton.get()) b->SetActive(false);
  // Exactly one of the two chest pictures is on; Claim later finds the chest in use by this.
  if (auto* a = animation.get()) a->gameObject().SetActive(!paints);
  if (auto* a = animation_paints.get()) a->gameObject().SetActive(paints);
  for (auto& p : rewardPoints)
    if (auto* point = p.get()) point->gameObject().SetActive(false);
  claimed = false;
  // The fireworks stay off until the sequence turns them on after 1.5, the same moment their
  // delayed growth from 0.2 to 1.3 begins.
  if (auto* fw = fireworks.get()) {
    fw->SetActive(false);
    engine().tweens().KillTweens(fw->transform());
    fw->transform().localScale = {0.2f, 0.2f};
    // The callback runs later, so it keeps a handle and not the pointer.
    engine::Handle<engine::GameObject> h = fw->handle();
    engine()
        .tweens()
        .Scale(fw->transform(), 1.3f, 0.8f)
        .SetDelay(1.5f)
        .SetUpdate(true)
        .SetEase(engine::Ease::OutQuad);
    engine()
        .tweens()
        .NewSequence()
        .AppendInterval(1.5f)
        .AppendCallback([h] {
          if (auto* g = h.get()) g->SetActive(true);
        })
        .SetUpdate(true);
  }
  Music::Play("pop_up_open");
}

void ChestRewardWindow::Open(const Reward& r) {
  reward = r;
  Show(false);
  bool fallback = false;
  Labels(r, &variant_, &fallback);
  const std::string v = std::to_string(variant_);
  currentAnimation = "open_" + v;
  idleAnimation = "idle_" + v;
  // Variant 2 gives "open_2", "idle_2" and "end_2"; a fallback reward ends on "open_0" instead.
  endAnimation = fallback ? "open_0" : "end_" + v;
  if (isActiveAndEnabled()) StartRoutine(ShowChest());
}

// The argument is not read: each paints chest gets the same reward, whose Paints amount
// RevealAmounts shows.
void ChestRewardWindow::Open(ChestReward /*r*/) {
  reward = Reward(0, 5, 0, 0, 0);
  Show(true);
  currentAnimation = "1intro";
  idleAnimation = "2idle";
  endAnimation = "3outro";
  if (isActiveAndEnabled()) StartRoutine(ShowPaintChest());
}

void ChestRewardWindow::PlayOpening(engine::Image* chest, float openAt, bool lid) {
  if (chest == nullptr) return;
  if (lid && closedChest != nullptr) chest->sprite = closedChest;
  auto& t = chest->transform();
  // An earlier opening can leave the endless breathing tween running, and Claim leaves the chest
  // at up to 1.25, so both are cleared before the shake.
  engine().tweens().KillTweens(t);
  t.localScale = {1, 1};
  t.localRotation = 0;
  // The shake ends 0.1 before the chest opens: it lasts 0.9 for the booster chest (openAt 1) and
  // 1.9 for the paints chest (openAt 2).
  engine().tweens().Shake(t, openAt - 0.1f, 6, 12).SetUpdate(true);
  engine::Handle<engine::Image> h(chest);
  // The paints chest is its own picture, already open: only the booster chest lifts a lid.
  const engine::Sprite* open = lid ? openChest : nullptr;
  engine()
      .tweens()
      .NewSequence()
      .AppendInterval(openAt)
      .AppendCallback([h, open] {
        if (auto* c = h.get(); c != nullptr && open != nullptr) c->sprite = open;
      })
      .SetUpdate(true);
  engine().tweens().Scale(t, 1.12f, 0.25f).SetDelay(openAt).SetLoops(2, true).SetUpdate(true);
}

engine::Task<> ChestRewardWindow::ShowChest() { return OpenChest(animation, 1.0f, true); }

engine::Task<> ChestRewardWindow::ShowPaintChest() {
  return OpenChest(animation_paints, 2.0f, false);
}

// Both chests open the same way and then show what they held; the booster and coin chest
// swaps its lid, the paints chest keeps its own picture.
engine::Task<> ChestRewardWindow::OpenChest(engine::Handle<engine::Image> chest, float openAt,
                                            bool boosterChest) {
  if (auto* b = claimButton.get()) b->SetActive(true);
  // The opening is no ambient motion, so the mark is taken off here and set again once the chest
  // is at rest.
  if (auto* c = chest.get()) engine::AmbientMotion::Mark(c->gameObject(), false);
  PlayOpening(chest.get(), openAt, boosterChest);
  Music::Play("Open_Chest", openAt);
  StartRoutine(RevealButton());
  StartRoutine(RevealAmounts(!boosterChest));
  co_await engine::Delay(3600);
  if (auto* a = chest.get()) {
    engine()
        .tweens()
        .Scale(a->transform(), 1.04f, 0.9f)
        .SetLoops(-1, true)
        .SetUpdate(true)
        .SetEase(engine::Ease::InOutQuad);
    engine::AmbientMotion::Mark(a->gameObject(), true);  // the chest at rest breathes
  }
}

engine::Task<> ChestRewardWindow::RevealButton() {
  auto* b = claimButton.get();
  if (b == nullptr) co_return;
  // OpenChest has already activated the button; at scale 0 it stays unseen until it grows after 3
  // seconds, one second after the amounts appear.
  b->transform().localScale = {0, 0};
  co_await engine::WaitForSecondsRealtime(3);
  if ((b = claimButton.get()) != nullptr)
    engine().tweens().Scale(b->transform(), 1.0f, 0.2f).SetUpdate(true);
}

engine::Task<> ChestRewardWindow::RevealAmounts(bool paints) {
  co_await engine::WaitForSecondsRealtime(2);
  // The paints chest says what it held on the middle label.
  if (paints) {
    ShowPoint(1, paintIcon, reward.Paints);
    co_return;
  }
  const auto labels = Labels(reward, nullptr, nullptr);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Amount a = labels[i];
    // An amount that the chosen variant does not hold is shown as 0.
    const int value = a == Amount::Coins     ? reward.Coins
                      : a == Amount::Release ? reward.Release
                      : a == Amount::Return  ? reward.Return
                                             : reward.Refresh;
    // The icons are indexed by the enum's value, so their order must follow Amount: Coins 0,
    // Release 1, Return 2, Refresh 3.
    ShowPoint(i, icons[static_cast<std::size_t>(a)], value);
  }
}

void ChestRewardWindow::ShowPoint(std::size_t index, const engine::Sprite* icon, int value) {
  ChestRewardPoint* point = rewardPoints[index].get();
  if (point == nullptr) return;
  if (auto* t = point->text.get()) t->text = std::to_string(value);
  // Without an icon the picture already on the label stays.
  if (auto* image = point->icon.get(); image != nullptr && icon != nullptr) image->sprite = icon;
  point->gameObject().SetActive(true);
  point->transform().localScale = {0, 0};
  engine().tweens().Scale(point->transform(), 1.0f, 0.2f).SetUpdate(true);
}

void ChestRewardWindow::Claim() {
  Music::Play("main_tap (2)");
  // A second tap still makes the sound but must not restart the closing; Show clears the flag for
  // the next chest.
  if (claimed) return;
  for (auto& p : rewardPoints)
    if (auto* point = p.get()) point->gameObject().SetActive(false);
  claimed = true;
  for (auto* chest : {animation.get(), animation_paints.get()}) {
    if (chest == nullptr || !chest->gameObject().activeSelf()) continue;
    engine().tweens().KillTweens(chest->transform());
    engine()
        .tweens()
        .Scale(chest->transform(), 1.25f, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
  }
  // OpenChest may still be waiting to start its breathing loop, which would work against the
  // scaling to 1.25. CloseLater has to start after this call, or it would be stopped too.
  StopAllRoutines();
  StartRoutine(CloseLater());
}

engine::Task<> ChestRewardWindow::CloseLater() {
  co_await engine::Delay(1000);
  if (auto* m = main.get()) engine().tweens().Scale(m->transform(), 0.0f, 0.2f).SetUpdate(true);
  // As long as the shrink, so the window goes off only when it has reached 0.
  co_await engine::WaitForSecondsRealtime(0.2f);
  if (auto* w = window.get()) w->SetActive(false);
}

}  // namespace triptych
