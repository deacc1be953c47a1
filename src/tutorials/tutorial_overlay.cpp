// The lessons' hand, hint panel, dark field, booster shine, input lock and tap effect.

#include "tutorials/tutorial_overlay.h"

#include <algorithm>
#include <cmath>

#include "core/boosters/busters.h"
#include "core/card.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "tutorials/tap_animation.h"
#include "tutorials/tutorial_manager.h"

namespace triptych {

namespace {
void Show(const engine::Handle<engine::GameObject>& part, bool on) {
  if (auto* g = part.get()) g->SetActive(on);
}
}  // namespace

void TutorialOverlay::Awake() {
  TutorialManager::Instance().UseView(this);
  Show(pointer, false);
  Show(textPanel, false);
  Show(blackField, false);
  Show(boosterShining, false);
  Show(inputBlocker, false);
}

void TutorialOverlay::OnDestroy() {
  StopPulse();
  if (TutorialManager::Instance().view() == this) TutorialManager::Instance().ScreenDestroyed();
}

void TutorialOverlay::Update() {
  const float dt = time().unscaledDeltaTime();
  // The hand glides along a straight line.
  if (auto* hand = pointer.get(); hand != nullptr && hand->activeSelf()) {
    moveTime_ += dt;
    const float t = moveLength_ > 0 ? std::min(1.0f, moveTime_ / moveLength_) : 1.0f;
    hand->transform().SetPosition({from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t});
  }
  // The pointed button breathes: up to PULSE_SCALE, a pause, back to 1, a pause.
  if (auto* target = pulseTarget_.get()) {
    pulseTime_ = std::fmod(pulseTime_ + dt, 4 * PULSE_STEP);
    float s = 1;
    if (pulseTime_ < PULSE_STEP) {
      s = 1 + (PULSE_SCALE - 1) * (pulseTime_ / PULSE_STEP);
    } else if (pulseTime_ < 2 * PULSE_STEP) {
      s = PULSE_SCALE;
    } else if (pulseTime_ < 3 * PULSE_STEP) {
      s = PULSE_SCALE - (PULSE_SCALE - 1) * ((pulseTime_ - 2 * PULSE_STEP) / PULSE_STEP);
    }
    target->transform().localScale = {s, s};
  }
  if (auto* shine = boosterShining.get(); shine != nullptr && shine->activeSelf())
    shine->transform().localRotation -= 1;
  if (blockLeft_ > 0) {
    blockLeft_ -= dt;
    if (blockLeft_ <= 0) Show(inputBlocker, false);
  }
  // Every new press gets its tap effect.
  if (auto* input = engine().service<engine::Input>()) {
    const bool held = input->pointerHeld();
    if (held && !wasHeld_) SpawnTap(input->pointerPosition());
    wasHeld_ = held;
  }
}

void TutorialOverlay::SpawnTap(engine::Vec2 at) {
  engine::GameObject& tap = gameObject().scene().CreateObject("TapAnimation", &transform());
  tap.transform().SetPosition(at);
  tap.transform().size = {150, 150};
  auto& ring = tap.AddComponent<engine::Image>();
  ring.raycastTarget = false;
  ring.sprite = tapSprite;
  ring.color = engine::Color(1, 1, 1, 0.75f);
  if (tapSprite == nullptr) ring.cornerRadius = 75;
  tap.AddComponent<TapAnimation>();
}

void TutorialOverlay::PointTo(engine::Vec2 at, engine::Transform* pulse, bool fromCenter) {
  auto* hand = pointer.get();
  if (hand == nullptr) return;
  StopPulse();
  if (hand->activeSelf()) {
    from_ = hand->transform().position();
    moveLength_ = NEXT_MOVE;
  } else if (fromCenter) {
    from_ = {std::round(engine::Camera::ScreenWidth() / 2), std::round(engine::Camera::ScreenHeight() / 2)};
    moveLength_ = FIRST_MOVE;
  } else {
    from_ = at;
    moveLength_ = 0;
  }
  to_ = at;
  moveTime_ = 0;
  hand->SetActive(true);
  hand->transform().SetPosition(from_);
  if (pulse != nullptr) {
    pulseTarget_ = pulse->gameObject().handle();
    pulseTime_ = 0;
  }
}

void TutorialOverlay::StopPulse() {
  // The target keeps the scale it has; a button is put back to rest.
  if (auto* target = pulseTarget_.get()) target->transform().localScale = {1, 1};
  pulseTarget_ = {};
}

void TutorialOverlay::ShowPointerOnCard(const Card& card) {
  engine::Camera* camera = engine::Camera::Main(engine().scenes());
  if (camera == nullptr) return;
  const Vec3 p = card.Position();
  PointTo(camera->WorldToScreenPoint({p.x, p.y}), nullptr, false);
}

void TutorialOverlay::ShowPointerOnBooster(Boosters booster, bool fromCenter) {
  Busters* bar = busters.get();
  BoosterVision* vision = bar != nullptr ? bar->Vision(booster) : nullptr;
  if (vision == nullptr) return;
  // The fingertip rests just right of the button's centre, the hand inside the screen.
  const engine::Vec2 at = vision->transform().position();
  PointTo({at.x + 30, at.y + 12}, &vision->transform(), fromCenter);
}

void TutorialOverlay::HidePointer() {
  StopPulse();
  Show(pointer, false);
}

bool TutorialOverlay::PointerShown() const {
  const auto* hand = pointer.get();
  return hand != nullptr && hand->activeSelf();
}

void TutorialOverlay::ShowText(const std::string& code) {
  if (auto* t = text.get()) t->text = Localizer::GetText(code);
  Show(textPanel, true);
}

void TutorialOverlay::HideText() { Show(textPanel, false); }

void TutorialOverlay::ShowBoosterShine(Boosters booster) {
  Busters* bar = busters.get();
  BoosterVision* vision = bar != nullptr ? bar->Vision(booster) : nullptr;
  auto* shine = boosterShining.get();
  if (vision == nullptr || shine == nullptr) return;
  shine->transform().SetPosition(vision->transform().position());
  shine->SetActive(true);
}

void TutorialOverlay::HideBoosterShine() { Show(boosterShining, false); }

void TutorialOverlay::ShowBlackField(bool shown) { Show(blackField, shown); }

void TutorialOverlay::OpenBlock(double seconds) {
  blockLeft_ = seconds;
  Show(inputBlocker, seconds > 0);
}

}  // namespace triptych
