// The endless entry panel.

#include "endless/endless_shower.h"

#include <string>

#include "endless/endless_rewards.h"
#include "endless/endless_ui.h"
#include "endless/main_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/text.h"
#include "services/music.h"

namespace triptych {

// Opens and closes the entry panel and starts the endless scene from it. Start consumes the flag
// that EndlessUI::Leave raised, so the panel reopens once per return. Open fills in the records
// before the window grows, and Close leaves the hiding to a delayed routine.
void EndlessShower::Start() {
  if (EndlessUI::lostEndless) {
    EndlessUI::lostEndless = false;
    Open();
  }
}

bool EndlessShower::isOpen() const {
  return Handler != nullptr && Handler->gameObject().activeSelf();
}

void EndlessShower::Open() {
  if (Handler == nullptr) return;
  Handler->gameObject().SetActive(true);
  if (PointRecord != nullptr) PointRecord->text = std::to_string(MainController::PointsRecord());
  if (WavesRecord != nullptr) WavesRecord->text = std::to_string(MainController::WavesRecord());
  if (Window != nullptr) {
    Window->localScale = {0, 0};
    // An earlier scale tween would fight the opening one for localScale.
    engine().tweens().KillTweens(*Window);
    engine()
        .tweens()
        .Scale(*Window, {1, 1}, OPEN_TIME)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
  }
  Handler->Init();
  Music::Play("pop_up_open");
}

void EndlessShower::Close() {
  Music::Play("pop_up_close");
  if (Window != nullptr) engine().tweens().Scale(*Window, {0, 0}, OPEN_TIME).SetUpdate(true);
  // The root is hidden after 250 ms, past the 200 ms shrink, so the animation is seen to its end.
  StartRoutine(HideLater());
}

engine::Task<> EndlessShower::HideLater() {
  co_await engine::Delay(HIDE_MS);
  if (Handler != nullptr) Handler->gameObject().SetActive(false);
}

void EndlessShower::LoadEndless() {
  Music::Play("main_tap (2)");
  if (loading) return;
  // With 3 daily runs, stored counts 0 to 2 pass and 3 only pulses the counter. The count itself
  // rises in MainController::StartGame, not here.
  if (MainController::TodayAttempts() >= MainController::DAILY_RUNS) {
    Music::Play("core_boosterr");
    if (Handler != nullptr) Handler->PulseAttempts();
    return;
  }
  engine().scenes().LoadSceneAsync(ENDLESS_SCENE);
  loading = true;
}

}  // namespace triptych
