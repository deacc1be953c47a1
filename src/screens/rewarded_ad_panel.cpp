// The stand-in rewarded ad.

#include "screens/rewarded_ad_panel.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ad_watcher.h"
#include "services/localizer.h"
#include "services/music.h"
#include "services/stand_in_ad_provider.h"

namespace triptych {

void RewardedAdPanel::Awake() {
  StandInAdProvider::SetPresenter(
      [this](std::function<void(bool)> done) { Show(std::move(done)); });
  // A scene that can show an ad may be the first to offer one (a start straight into an
  // endless run): the watcher starts here too.
  AdWatcher::Instance().Initialize();
}

void RewardedAdPanel::OnDestroy() {
  StandInAdProvider::SetPresenter(nullptr);
  if (done_) Finish(false);
}

void RewardedAdPanel::Show(std::function<void(bool)> done) {
  if (done_) {
    if (done) done(false);  // one ad at a time
    return;
  }
  done_ = std::move(done);
  earned_ = false;
  if (auto* p = panel.get()) p->SetActive(true);
  StartRoutine(Countdown());
}

engine::Task<> RewardedAdPanel::Countdown() {
  const int steps = static_cast<int>(std::lround(static_cast<float>(SECONDS) / STEP));
  for (int step = 0; step < steps; ++step) {
    const int left = static_cast<int>(std::ceil(static_cast<float>(steps - step) * STEP - 1e-4));
    if (auto* t = countdownText.get())
      t->text = Localizer::GetText("Reward in {0} s", {std::to_string(left)});
    if (auto* bar = progress.get()) bar->SetFill(static_cast<float>(step) / steps);
    co_await engine::WaitForSecondsRealtime(STEP);
  }
  // Watched to the end: the reward is the player's now, whatever happens to the panel.
  earned_ = true;
  if (auto* bar = progress.get()) bar->SetFill(1);
  if (auto* t = countdownText.get()) t->text = Localizer::GetText("Reward earned!");
  co_await engine::WaitForSecondsRealtime(REWARD_SHOWN);
  Finish(true);
}

void RewardedAdPanel::CloseEarly() {
  if (!done_) return;
  Music::Play("main_tap (2)");
  StopAllRoutines();
  Finish(earned_);
}

void RewardedAdPanel::Finish(bool watched) {
  auto done = std::move(done_);
  done_ = nullptr;
  if (auto* p = panel.get()) p->SetActive(false);
  if (done) done(watched);
}

}  // namespace triptych
