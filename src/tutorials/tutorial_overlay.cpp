// The lessons' hand, hint panel, dark field, booster shine, input lock and tap effect.

#include "tutorials/tutorial_overlay.h"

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
#include "tutorials/tutorial_pointer.h"

namespace triptych {

namespace {
// An empty handle or one whose object is gone is skipped, so a scene that lacks a part still runs
// its lessons.
void Show(const engine::Handle<engine::GameObject>& part, bool on) {
  if (auto* g = part.get()) g->SetActive(on);
}
}  // namespace

// Plugs the overlay into the manager as its view and starts with each part hidden, whatever state
// the scene built them in.
void TutorialOverlay::Awake() {
  TutorialManager::Instance().UseView(this);
  HidePointer();
  Show(textPanel, false);
  Show(blackField, false);
  Show(boosterShining, false);
  Show(inputBlocker, false);
}

void TutorialOverlay::OnDestroy() {
  // Only the overlay still in use as the view ends the lessons; if another has taken its place,
  // destroying this one must leave the new screen's lessons alone.
  if (TutorialManager::Instance().view() == this) TutorialManager::Instance().ScreenDestroyed();
}

void TutorialOverlay::Update() {
  // Unscaled time keeps the input lock counting down when game time is slowed or stopped.
  const float dt = time().unscaledDeltaTime();
  if (auto* shine = boosterShining.get(); shine != nullptr && shine->activeSelf())
    shine->transform().localRotation -= 1;
  // The lock lifts on the frame that reaches or crosses zero: 0.5 s with 0.2 s frames leaves 0.3,
  // 0.1, then -0.1, and the third frame opens the screen.
  if (blockLeft_ > 0) {
    blockLeft_ -= dt;
    if (blockLeft_ <= 0) Show(inputBlocker, false);
  }
  // Every new press gets its tap effect.
  if (auto* input = engine().service<engine::Input>()) {
    const bool held = input->pointerHeld();
    // Only the change from released to held spawns an effect, so a finger kept down gives one
    // ring, not one per frame.
    if (held && !wasHeld_) SpawnTap(input->pointerPosition());
    wasHeld_ = held;
  }
}

void TutorialOverlay::SpawnTap(engine::Vec2 at) {
  engine::GameObject& tap = gameObject().scene().CreateObject("TapAnimation", &transform());
  tap.transform().SetPosition(at);
  tap.transform().size = {150, 150};
  auto& ring = tap.AddComponent<engine::Image>();
  // The ring lies under the finger, so it must not catch the press meant for what is below it.
  ring.raycastTarget = false;
  ring.sprite = tapSprite;
  ring.color = engine::Color(1, 1, 1, 0.75f);
  // Half of the 150 side, which rounds the plain square into a circle.
  if (tapSprite == nullptr) ring.cornerRadius = 75;
  tap.AddComponent<TapAnimation>();
}

void TutorialOverlay::ShowPointerOnCard(const Card& card) {
  engine::Camera* camera = engine::Camera::Main(engine().scenes());
  auto* hand = pointer.get();
  if (camera == nullptr || hand == nullptr) return;
  const Vec3 p = card.Position();
  // The tile lives in world space and the hand in screen space. With fromCenter false, a hidden
  // hand appears right at the tile.
  hand->PointTo(camera->WorldToScreenPoint({p.x, p.y}), nullptr, false);
}

void TutorialOverlay::ShowPointerOnBooster(Boosters booster, bool fromCenter) {
  Busters* bar = busters.get();
  BoosterVision* vision = bar != nullptr ? bar->Vision(booster) : nullptr;
  auto* hand = pointer.get();
  if (vision == nullptr || hand == nullptr) return;
  // The fingertip rests just right of the button's centre, the hand inside the screen.
  const engine::Vec2 at = vision->transform().position();
  hand->PointTo({at.x + 30, at.y + 12}, &vision->transform(), fromCenter);
}

void TutorialOverlay::HidePointer() {
  if (auto* hand = pointer.get()) hand->Hide();
}

bool TutorialOverlay::PointerShown() const {
  const auto* hand = pointer.get();
  return hand != nullptr && hand->Shown();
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
  // A new lock replaces the time left instead of adding to it; zero or less opens the screen at
  // once.
  blockLeft_ = seconds;
  Show(inputBlocker, seconds > 0);
}

}  // namespace triptych
