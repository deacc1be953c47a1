// The hearts window's buttons and the ad lock.

#include "screens/hearts_window.h"

#include <chrono>

#include "economy/date_text.h"
#include "economy/get_time.h"
#include "economy/resources_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/ui_manager.h"
#include "services/ad_watcher.h"
#include "services/localizer.h"
#include "services/music.h"
#include "services/platform_access.h"

namespace triptych {
namespace {
// Offers a heart for a watched ad, then locks the offer, keeping a watched count and an unlock
// time as stored values. The count alone decides whether the offer is free; CheckAmount zeroes it
// once the device clock reaches the unlock time, then repaints the ad button and restarts the
// countdown if still locked. UpdateButtons decides separately which buttons can be pressed, and
// runs again each time ResourcesManager signals a change.
constexpr std::string_view kWatchedKey = "adsWatchedAmount";
constexpr std::string_view kUnlockKey = "adsUnlockAt";

std::chrono::system_clock::time_point UnlockAt() {
  // The second argument lies a day in the past, so whenever that value comes back the lock counts
  // as over.
  return date_text::Read(kUnlockKey, GetTime::DeviceTime() - std::chrono::hours(24));
}

std::string Duration(std::chrono::seconds left) {
  const long long s = std::max<long long>(0, left.count());
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return buffer;
}
}  // namespace

int HeartsWindow::adsWatchedAmount() { return platform_access::GetInt(kWatchedKey, 0); }

void HeartsWindow::OnEnable() {
  CheckAmount();
  UpdateButtons();
  // The callback captures this, so the connection is kept only while the window is enabled;
  // OnDisable drops it.
  changed_ = ResourcesManager::Instance().SomethingChanged.Subscribe([this] { UpdateButtons(); });
}

void HeartsWindow::OnDisable() { changed_.Reset(); }

void HeartsWindow::UpdateButtons() {
  const bool below = ResourcesManager::Instance().Hearts() < ResourcesManager::HeartsCap();
  if (auto* b = buyButton.get()) b->SetInteractable(below);
  // The ad lock plays no part here; GetHeartBuyAd itself turns away a press while the offer is
  // locked.
  if (auto* b = adsButton.get()) b->SetInteractable(below && !asking_);
}

void HeartsWindow::CheckAmount() {
  // This reset has to come before isAvailable is read below, or an expired lock would still be
  // painted as locked.
  if (adsWatchedAmount() > 0 && GetTime::DeviceTime() >= UnlockAt())
    platform_access::SetInt(kWatchedKey, 0);
  auto* image =
      adsButton.get() != nullptr ? adsButton->gameObject().GetComponent<engine::Image>() : nullptr;
  const bool free = isAvailable();
  if (image != nullptr) {
    // With a sprite set for the state the picture changes; without one the image is tinted
    // instead.
    const engine::Sprite* sprite = free ? available : unavailable;
    if (sprite != nullptr)
      image->sprite = sprite;
    else
      image->color = free ? engine::Color::Hex(0x2F80ED) : engine::Color::Hex(0x9A9A9A);
  }
  if (auto* heart = Heart.get()) heart->color = free ? HeartAvailable : HeartUnavailable;
  if (auto* t = adsButtonText.get())
    t->outlineColor =
        free ? engine::Color(0.05f, 0.58f, 0.81f, 1) : engine::Color(0.53f, 0.53f, 0.53f, 1);
  SetCaption();
  // CheckAmount runs on each enable and after each rewarded ad, so the earlier countdown is
  // stopped to keep just one running.
  StopRoutine(countdown_);
  if (!free && isActiveAndEnabled()) countdown_ = StartRoutine(Countdown());
}

void HeartsWindow::SetCaption() {
  auto* t = adsButtonText.get();
  if (t == nullptr) return;
  if (isAvailable()) {
    t->text = Localizer::GetText("WATCH ADS");
    return;
  }
  const auto left =
      std::chrono::duration_cast<std::chrono::seconds>(UnlockAt() - GetTime::DeviceTime());
  t->text = Localizer::GetText("Ads is over. Next in {0}", {Duration(left)});
}

engine::Task<> HeartsWindow::Countdown() {
  // Until the unlock time; the button becomes usable the next time the window opens.
  while (GetTime::DeviceTime() < UnlockAt()) {
    co_await engine::WaitForSecondsRealtime(1);
    // The last pass can run just after the unlock time with the count still above 0; the time left
    // is then negative and Duration shows it as 00:00:00.
    SetCaption();
  }
}

void HeartsWindow::GetHeartBuyAd() {
  if (!isAvailable() || asking_) return;
  Music::Play("main_tap (2)");
  asking_ = true;
  UpdateButtons();
  // The window may be destroyed while the ad runs, so the callback holds a handle and checks it.
  // The heart is granted even if the window is gone.
  engine::Handle<HeartsWindow> self(this);
  AdWatcher::Instance().Show([self](bool watched) {
    HeartsWindow* window = self.get();
    if (window != nullptr) window->asking_ = false;
    if (!watched) {
      if (window != nullptr) window->UpdateButtons();
      return;
    }
    auto& resources = ResourcesManager::Instance();
    {
      // The heart and the lock are stored together.
      auto batch = platform_access::Batch();
      resources.AddHearts(1);
      platform_access::SetInt(kWatchedKey, adsWatchedAmount() + 1);
      // An ad finished at 09:00 unlocks the next one at 19:00. The count raised above is what
      // makes isAvailable false until then.
      date_text::Write(kUnlockKey, GetTime::DeviceTime() + std::chrono::hours(AD_LOCK_HOURS));
      batch.Commit();
    }
    if (window == nullptr) return;
    window->CheckAmount();
    window->UpdateButtons();
    UIManager* ui = window->uiManager.get();
    if (ui != nullptr && !ui->settingsBehavour) ui->Reload();
  });
}

}  // namespace triptych
