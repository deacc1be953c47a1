// Button: press feedback, tint and click.
#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/render/graphic.h"

namespace engine {

void Button::Awake() {
  if (targetGraphic == nullptr) targetGraphic = GetComponent<Graphic>();
  ApplyTint();
}

void Button::SetInteractable(bool value) {
  interactable = value;
  ApplyTint();
}

// The tint multiplies the graphic's colour while the button is not interactable and is
// taken off again exactly when it becomes interactable.
void Button::ApplyTint() {
  if (targetGraphic == nullptr) return;
  bool want = !interactable;
  if (want == tinted_) return;
  if (want) {
    untinted_ = targetGraphic->color;
    Color c = untinted_;
    targetGraphic->color = Color{c.r * disabledTint.r, c.g * disabledTint.g, c.b * disabledTint.b,
                                 c.a * disabledTint.a};
  } else {
    targetGraphic->color = untinted_;
  }
  tinted_ = want;
  if (want) Release();
}

void Button::LateUpdate() { ApplyTint(); }

void Button::OnDisable() { Release(); }

void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  transform().localScale = restScale_;
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable || pressed_) return;
  pressed_ = true;
  restScale_ = transform().localScale;
  transform().localScale = restScale_ * pressScale;
}

void Button::OnPointerUp(const PointerEvent&) { Release(); }

void Button::OnPointerClick(const PointerEvent&) {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

}  // namespace engine
