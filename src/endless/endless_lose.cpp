// Lose window of an endless run.

#include "endless/endless_lose.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/text.h"

namespace triptych {

// Only fills the texts and stores the record flag. OnEnable reads that flag, so Init has to run
// before the window is enabled for the badge to appear.
void EndlessLose::Init(int score, int waves, int gold, bool record) {
  if (scoreText != nullptr) scoreText->text = std::to_string(score);
  if (wavesText != nullptr) wavesText->text = std::to_string(waves);
  if (goldText != nullptr) goldText->text = "+" + std::to_string(gold);
  isRecord = record;
}

void EndlessLose::OnEnable() {
  // The badge may still be showing from an earlier opening, so it is hidden before ShowRecord can
  // bring it back.
  if (newRecord != nullptr) newRecord->SetActive(false);
  if (mainWindow != nullptr) {
    mainWindow->localScale = {0, 0};
    engine()
        .tweens()
        .Scale(*mainWindow, {1, 1}, OPEN_TIME)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
  }
  if (isRecord) StartRoutine(ShowRecord());
}

engine::Task<> EndlessLose::ShowRecord() {
  // Counted from the moment the window starts to open: at 0.5 s against an opening of 0.3 s, the
  // badge starts 0.2 s after the window reaches full size.
  co_await engine::WaitForSecondsRealtime(RECORD_DELAY);
  if (newRecord == nullptr) co_return;
  newRecord->SetActive(true);
  newRecord->transform().localScale = {0, 0};
  engine()
      .tweens()
      .Scale(newRecord->transform(), {1, 1}, OPEN_TIME)
      .SetEase(engine::Ease::OutBack)
      .SetUpdate(true);
}

}  // namespace triptych
