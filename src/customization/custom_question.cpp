// Hint plates.

#include "customization/custom_question.h"

#include "platform/core/game_object.h"
#include "services/music.h"

namespace triptych {

// Lets a tap leave at most one hint plate open: Click raises the shared event with the tapped
// plate, and each plate subscribed in Awake answers in Interact, where the tapped one toggles and
// the others hide.
void CustomQuestion::Awake() {
  listening_ = clicked.Subscribe([this](CustomQuestion* icon) { Interact(icon); });
  Hide();
}

// The handler captures this, so it must not outlive the object.
void CustomQuestion::OnDestroy() { clicked.Unsubscribe(listening_); }

void CustomQuestion::OnDisable() { Hide(); }

void CustomQuestion::Click() {
  Music::Play("main_tap (2)");
  clicked.Invoke(this);
}

void CustomQuestion::Interact(CustomQuestion* icon) {
  if (icon == this && !shown)
    Show();
  else
    Hide();
}

void CustomQuestion::Show() {
  shown = true;
  if (auto* p = plate.get()) p->SetActive(true);
}

void CustomQuestion::Hide() {
  shown = false;
  if (auto* p = plate.get()) p->SetActive(false);
}

}  // namespace triptych
