// The stand-in rewarded ad.

#include "screens/rewarded_ad_panel.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "services/ad_watcher.h"
#include "services/localizer.h"
#include "services/music.h"

namespace triptych {

void RewardedAdPanel::Awake() {
  AdWatcher::Instance().SetPresenter(
      [this](std::function<void(bool)> done) { Show(std::move(done)); });
}

void RewardedAdPanel::OnDestroy() {
  AdWatcher::Instance().SetPresenter(nullptr);
  if (done_) Finish(false);
}

void RewardedAdPanel::Show(std::function<void(bool)> done) {
  if (done_) {
    if (done) done(false);  // one ad at a time
    return;
  }
  done_ = std::move(done);
  if (auto* p = panel.get()) p->SetActive(true);
  StartRoutine(Countdown());
}

engine::Task<> RewardedAdPanel::Countdown() {
  for (int left = SECONDS; left > 0; --left) {
    if (auto* t = countdownText.get())
      t->text = Localizer::GetText("Reward in {0}", {std::to_string(left)});
    co_await engine::WaitForSecondsRealtime(1);
  }
  Finish(true);
}

void RewardedAdPanel::CloseEarly() {
  Music::Play("main_tap (2)");
  Finish(false);
}

void RewardedAdPanel::Finish(bool watched) {
  auto done = std::move(done_);
  done_ = nullptr;
  if (auto* p = panel.get()) p->SetActive(false);
  if (done) done(watched);
}

}  // namespace triptych
