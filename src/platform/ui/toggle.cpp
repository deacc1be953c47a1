// Toggle: click to flip.
#include "platform/ui/toggle.h"

#include "platform/core/game_object.h"

namespace engine {

// Stores the state, updates the checkmark, then notifies, so listeners already see the new state;
// setting the same state again does nothing.
void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  Show();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::Show() {
  if (GameObject* mark = checkmark.get()) mark->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (interactable && isActiveAndEnabled()) SetIsOn(!isOn_);
}

}  // namespace engine
