#pragma once
// The scene-wide "a press is being held" flag of the endless board: raised by every press
// that begins, lowered only after a triple (a drag then stops collecting), not on release.

#include "platform/core/component.h"

namespace triptych {

class ClickDetecter : public engine::Component {
 public:
  static bool PointerClicked;

  static void SetClicked() { PointerClicked = true; }
  static void SetUnclicked() { PointerClicked = false; }

  void Awake() override { PointerClicked = false; }
  // Raises the flag in the frame a press begins.
  void Update() override;

 private:
  bool wasHeld_ = false;
};

}  // namespace triptych
