// The Esc key of the endless run.

#include "screens/endless_escape_key.h"

#include "endless/endless_lose.h"
#include "endless/endless_ui.h"
#include "endless/main_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "screens/escape_key.h"

namespace triptych {

// Watches for Esc each frame and passes it down a fixed order: nothing while loading, then the
// topmost open window, then the pause of a run in progress.
void EndlessEscapeKey::Update() {
  const engine::Input* input = engine().service<engine::Input>();
  if (input != nullptr && input->keyboard().WasPressed(engine::Key::Escape)) Press();
}

void EndlessEscapeKey::Press() {
  if (ui == nullptr || ui->loading) return;
  if (CloseTopmostWindow(gameObject().scene())) return;
  if (ui->loseWindow != nullptr && ui->loseWindow->gameObject().activeInHierarchy()) return;
  const MainController* run = ui->controller;
  // Before the start and after a loss there is nothing to pause.
  if (run == nullptr || !run->started || run->lost) return;
  ui->Pause();
}

}  // namespace triptych
