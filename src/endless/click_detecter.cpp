// Press detection of the endless board.

#include "endless/click_detecter.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace triptych {

bool ClickDetecter::PointerClicked = false;

void ClickDetecter::Update() {
  const engine::Input* input = engine().service<engine::Input>();
  // Without an input service the pointer counts as not held.
  const bool held = input != nullptr && input->pointerHeld();
  // Only the change from not held to held raises the flag, so a press that goes on after
  // SetUnclicked doesn't raise it again until it is released and begun anew.
  if (held && !wasHeld_) SetClicked();
  wasHeld_ = held;
}

}  // namespace triptych
