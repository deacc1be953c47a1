#pragma once
// An on/off switch: a click flips isOn; the checkmark object shows while it is on.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/input/pointer_handler.h"

namespace engine {

class GameObject;

class Toggle : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Handle<GameObject> checkmark;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // notify false: set quietly (restoring a stored setting).
  void SetIsOn(bool on, bool notify = true);

  void Awake() override { Show(); }
  void OnPointerClick(const PointerEvent&) override;

 private:
  void Show();
  bool isOn_ = false;
};

}  // namespace engine
