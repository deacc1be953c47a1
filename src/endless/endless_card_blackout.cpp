// Press and drag input of an endless tile.

#include "endless/endless_card_blackout.h"

#include "endless/click_detecter.h"
#include "endless/endless_card.h"
#include "endless/endless_lesson.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "services/music.h"

namespace triptych {

void EndlessCardBlackout::OnPointerDown(const engine::PointerEvent&) {
  if (Card == nullptr) return;
  // A frozen board takes presses only while the lesson holds it.
  if (time().timeScale() == 0 && !EndlessLesson::TimeStopped) return;
  ClickDetecter::SetClicked();
  Card->Chose();
  Music::Vibrate();
  Music::Play("core_tap");
}

void EndlessCardBlackout::OnPointerEnter(const engine::PointerEvent&) {
  if (Card == nullptr) return;
  // A mouse passing over tiles without a button held chooses nothing.
  const engine::Input* input = engine().service<engine::Input>();
  if (input == nullptr || !input->pointerHeld()) return;
  if (time().timeScale() != 0 && ClickDetecter::PointerClicked) Card->Chose();
}

}  // namespace triptych
