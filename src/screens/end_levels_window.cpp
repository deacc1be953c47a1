// The no-more-levels window.

#include "screens/end_levels_window.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween_runner.h"
#include "services/music.h"

namespace triptych {

// Opens the window by growing its main part from 0, and closes it by shrinking that part first and
// hiding the whole window a moment later.
void EndLevelsWindow::Open() {
  auto* w = window.get();
  auto* m = main.get();
  if (w == nullptr || m == nullptr) return;
  w->SetActive(true);
  engine().tweens().KillTweens(m->transform());
  m->transform().localScale = {0, 0};
  engine().tweens().Scale(m->transform(), 1.0f, 0.2f).SetUpdate(true);
  Music::Play("pop_up_open");
}

void EndLevelsWindow::Close() {
  auto* m = main.get();
  if (m == nullptr || window.get() == nullptr) return;
  Music::Play("main_tap (2)");
  engine().tweens().Scale(m->transform(), 0.0f, 0.2f).SetUpdate(true);
  // A repeated Close replaces the pending hide, so only one is waiting.
  StopAllRoutines();
  StartRoutine(HideLater());
}

engine::Task<> EndLevelsWindow::HideLater() {
  // Slightly longer than the 0.2 shrink, so it can finish first.
  co_await engine::WaitForSecondsRealtime(0.22f);
  if (auto* w = window.get()) w->SetActive(false);
}

}  // namespace triptych
