// One button of the main screen's bar.

#include "screens/lower_button.h"

#include "painting/window_parent.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace triptych {

// Switches one bar button between its big and small looks, its blocker, its lock and its badge,
// and finds its section's window. Window casts the stored component and gives nullptr when the
// handle is empty or holds another kind, while WindowObject needs only the component. Block and
// Lock are independent: one shows an object over the button, the other makes the button itself not
// interactable. Parts that are not set are skipped.
WindowParent* LowerButton::Window() const { return dynamic_cast<WindowParent*>(window.get()); }

engine::GameObject* LowerButton::WindowObject() const {
  engine::Component* c = window.get();
  return c != nullptr ? &c->gameObject() : nullptr;
}

void LowerButton::ScaleUpButton() {
  if (auto* i = image.get(); i != nullptr && BigButton != nullptr) i->sprite = BigButton;
  // Ends a shrink still under way, which would otherwise pull the scale back towards 1.
  engine().tweens().KillTweens(transform());
  engine().tweens().Scale(transform(), BIG_SCALE, SCALE_TIME).SetUpdate(true);
  // A glow already showing is left alone, so a repeated call does not make it grow from zero
  // again.
  if (auto* g = glow.get(); g != nullptr && !g->activeSelf()) {
    g->SetActive(true);
    engine().tweens().KillTweens(g->transform());
    g->transform().localScale = {0, 0};
    engine().tweens().Scale(g->transform(), 1.0f, SCALE_TIME).SetUpdate(true);
  }
}

void LowerButton::ScaleNormalButton() {
  if (auto* i = image.get(); i != nullptr && SmallButton != nullptr) i->sprite = SmallButton;
  engine().tweens().KillTweens(transform());
  engine().tweens().Scale(transform(), 1.0f, SCALE_TIME).SetUpdate(true);
  if (auto* g = glow.get()) g->SetActive(false);
}

void LowerButton::Block() {
  if (auto* b = blocker.get()) b->SetActive(true);
}

void LowerButton::Unblock() {
  // Holds against each caller, including the bar's CheckCustom and BlockAllExcept.
  if (instaBlocked) return;
  if (auto* b = blocker.get()) b->SetActive(false);
}

void LowerButton::Lock() {
  if (auto* b = button.get()) b->SetInteractable(false);
}

void LowerButton::Unlock() {
  if (auto* b = button.get()) b->SetInteractable(true);
}

void LowerButton::ShowAlert() {
  if (auto* a = alert.get()) a->SetActive(true);
}

void LowerButton::HideAlert() {
  if (auto* a = alert.get()) a->SetActive(false);
}

bool LowerButton::blocked() const {
  const auto* b = blocker.get();
  return b != nullptr && b->activeSelf();
}

bool LowerButton::alertShown() const {
  const auto* a = alert.get();
  return a != nullptr && a->activeSelf();
}

bool LowerButton::locked() const {
  const auto* b = button.get();
  // A missing button counts as not locked.
  return b != nullptr && !b->interactable;
}

}  // namespace triptych
