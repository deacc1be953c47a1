#pragma once
// A button: onClick fires on a press released over it while it is interactable. The
// pressed button shrinks to pressScale; a non-interactable one is tinted and stays still.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/input/pointer_handler.h"

namespace engine {

class Graphic;

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  float pressScale = 0.95f;
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.8f};
  Graphic* targetGraphic = nullptr;  // default: the graphic on this object
  Event<> onClick;

  void SetInteractable(bool value);
  bool pressed() const { return pressed_; }

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;

 private:
  void ApplyTint();
  void Release();
  bool pressed_ = false;
  bool tinted_ = false;
  Vec2 restScale_{1, 1};
  Color untinted_;
};

}  // namespace engine
