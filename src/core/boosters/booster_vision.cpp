// A booster button's look: badge, cost tag, backgrounds, glow pulse and overlays.

#include "core/boosters/booster_vision.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "platform/core/animation.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/tween_runner.h"
#include "platform/render/ambient_motion.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace triptych {

// Draws one booster button from state that others set: the stock amount, the block flag and
// whether a free use is on offer. UpdateVision picks either a badge or the price tag from the
// amount and the block flag, and SetFreeText then overrides that choice, so it has to be called
// after it. The gold look and its pulse are switched separately by SetPremium and SetBasic, with
// Update animating the glow in between. Parts are reached through handles that are checked before
// use, so a button built without some of them still works.
void BoosterVision::Show(const engine::Handle<engine::GameObject>& part, bool on) {
  if (auto* g = part.get()) g->SetActive(on);
}

void BoosterVision::ShowBadge(const std::string& text, bool free) {
  Show(AmountHandler, true);
  // The gold "Free" plate is wider than the round number badge, and grows with a long
  // word ("Бесплатно") up to what the gap to the next button allows; what is still too
  // wide is set in a smaller font.
  engine::Vec2 plate = free ? engine::Vec2{124, 64} : engine::Vec2{72, 72};
  if (auto* t = AmountText.get()) {
    t->text = text;
    t->wrap = false;
    // Back to full size before measuring, otherwise a font shrunk for an earlier long word would
    // distort the new width.
    t->fontSize = badgeFontSize;
    const float width = t->PreferredSize().x;
    const float pad = free ? 24.0f : 10.0f;
    // A free text 250 wide asks for 274 and gets 220; the next line then scales the font by 196 /
    // 250, so 38 becomes about 29.8.
    if (free) plate.x = std::clamp(width + pad, plate.x, FREE_PLATE_MAX);
    if (width > plate.x - pad) t->fontSize = badgeFontSize * (plate.x - pad) / width;
    t->transform().size.x = plate.x;
  }
  if (auto* badge = BadgeImage.get()) {
    const engine::Sprite* sprite = free ? BadgeFree : BadgeNormal;
    if (sprite != nullptr) badge->sprite = sprite;
    badge->transform().size = plate;
  }
}

void BoosterVision::HideBadge() { Show(AmountHandler, false); }

// The first match wins: blocked hides both badge and price, the lesson level shows "∞" whatever
// the stock, then a positive stock shows its number, and only an empty stock shows the price.
void BoosterVision::UpdateVision() {
  if (blocked) {
    HideBadge();
    Show(PriceHandler, false);
    return;
  }
  if (GameManager::Level() == FreeLevel()) {
    ShowBadge("∞", false);
    Show(PriceHandler, false);
  } else if (amount > 0) {
    ShowBadge(std::to_string(amount), false);
    Show(PriceHandler, false);
  } else {
    HideBadge();
    Show(PriceHandler, true);
  }
}

void BoosterVision::SetAmount(int value) {
  amount = value;
  UpdateVision();
}

void BoosterVision::SetFreeText(const std::string& text) {
  // A blocked button keeps badge and price hidden, as UpdateVision left them.
  if (blocked) return;
  ShowBadge(text, true);
  Show(PriceHandler, false);
}

void BoosterVision::SetPremium() {
  if (auto* image = MainImage.get(); image != nullptr && GoldCircle != nullptr)
    image->sprite = GoldCircle;
  ShowGlow();
  // The glow's pulse is decoration: a board at rest shows it at a lower frame rate.
  if (auto* glow = Glow.get()) engine::AmbientMotion::Mark(*glow, true);
  // The clock restarts only when the pulse was off; SetPremium is called again on each refresh of
  // the bar, and a reset there would make the glow jump.
  if (!scaleGlow_) {
    scaleGlow_ = true;
    glowTime_ = 0;
  }
}

void BoosterVision::SetBasic() {
  if (auto* image = MainImage.get(); image != nullptr && NormalCircle != nullptr)
    image->sprite = NormalCircle;
  HideGlow();
  scaleGlow_ = false;
  if (auto* glow = Glow.get()) {
    // The pulse can stop at any size, so the scale is put back for the next time the glow is
    // shown.
    glow->transform().localScale = {1, 1};
    engine::AmbientMotion::Mark(*glow, false);
  }
}

void BoosterVision::ShowGlow() {
  if (auto* glow = Glow.get()) {
    glow->SetActive(true);
    glow->transform().localPosition = {0, 0};
  }
}

void BoosterVision::HideGlow() { Show(Glow, false); }

void BoosterVision::Block() {
  // Set before UpdateVision, which reads the flag to hide badge and price.
  blocked = true;
  Show(Blocker, true);
  UpdateVision();
}

// Also lifts the dark overlay. Only the stock, "∞" or price look returns here; a free badge comes
// back with the next SetFreeText.
void BoosterVision::Unblock() {
  blocked = false;
  Show(Blocker, false);
  Show(Black, false);
  UpdateVision();
}

void BoosterVision::ToBlack() { Show(Black, true); }

void BoosterVision::ToColor() { Show(Black, false); }

void BoosterVision::PlayAnim() {
  if (auto* player = Animation.get()) {
    player->Freeze(false);
    player->Play(Name, false, 0);
  }
}

std::string BoosterVision::BadgeText() const {
  const auto* handler = AmountHandler.get();
  if (handler == nullptr || !handler->activeSelf()) return "";
  const auto* t = AmountText.get();
  return t != nullptr ? t->text : "";
}

bool BoosterVision::PriceShown() const {
  const auto* price = PriceHandler.get();
  return price != nullptr && price->activeSelf();
}

void BoosterVision::Start() {
  // A Block made before Start must survive it, so the lock is hidden only on an unblocked button.
  if (Blocker.get() != nullptr && !blocked) Show(Blocker, false);
  if (Black.get() != nullptr) Show(Black, false);
}

void BoosterVision::Update() {
  auto* glow = Glow.get();
  if (!scaleGlow_ || glow == nullptr) return;
  // A triangle wave: 1 -> 1.2 over the first half of the period, back over the second.
  glowTime_ = std::fmod(glowTime_ + time().deltaTime(), GLOW_PERIOD);
  const float half = GLOW_PERIOD / 2;
  const float k = glowTime_ < half ? glowTime_ / half : (GLOW_PERIOD - glowTime_) / half;
  // At 0.375 s of the 1.5 s period k is 0.5, giving a scale of 1.1.
  const float s = 1 + (GLOW_SCALE - 1) * k;
  glow->transform().localScale = {s, s};
}

}  // namespace triptych

namespace triptych {

void BoosterVision::ShakePrice() {
  engine::GameObject* tag = PriceHandler.get();
  if (tag == nullptr || !tag->activeInHierarchy()) return;
  // Tweens still running on the tag are ended first, so quick repeated presses do not stack
  // shakes.
  engine().tweens().KillTweens(tag->transform(), true);
  engine().tweens().Shake(tag->transform(), 0.4f, 14, 18).SetUpdate(true);
}

}  // namespace triptych
