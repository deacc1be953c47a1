// Rate stars.

#include "screens/star_filer.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/image.h"
#include "screens/ui_manager.h"
#include "services/platform_access.h"

namespace triptych {

// `filled` is set before the routine starts, so a second press during the fill changes nothing.
void StarFiler::FillStars(int i) {
  if (filled) return;
  filled = true;
  StartRoutine(Fill(i));
}

engine::Task<> StarFiler::Fill(int i) {
  // With i = 3, stars 0, 1 and 2 start 100 ms apart; each fade takes 0.2 s, so neighbours overlap.
  for (int j = 0; j < i && j < 5; ++j) {
    if (auto* star = Stars[static_cast<std::size_t>(j)].get())
      engine().tweens().Fade(*star, 1.0f, 0.2f).SetUpdate(true);
    co_await engine::Delay(100);
  }
  platform_access::RequestReview();
  if (auto* ui = _uiManager.get()) ui->CloseRate();
}

}  // namespace triptych
