// Texts of the main screen: the level number wherever it is shown, the resource counters,
// the heart counters and countdowns (regeneration and infinite hearts), and the hearts
// window with its heart for coins.

#include <cstdio>

#include "core/game_manager.h"
#include "economy/hearts_timer.h"
#include "economy/infinite_hearts_timer.h"
#include "economy/resources_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/text.h"
#include "screens/ui_manager.h"
#include "services/counter_flash.h"
#include "services/localizer.h"
#include "services/metric.h"
#include "services/music.h"
#include "services/platform_access.h"

namespace triptych {

// Writes the level number, coins, paints and hearts into the labels of the main screen and keeps
// the heart countdown moving by listening to two timers. CheckResources is the full refresh, and
// the timer handlers change the heart labels between refreshes, through the same two setters.
// While infinite hearts are on, the ordinary heart timer's ticks are dropped, so the two timers do
// not overwrite each other. The hearts window is filled by CheckHeartsInside and left by a
// purchase, by too few coins, or by closing it.
std::string UIManager::TimerText(int seconds) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%d:%02d", seconds / 60, std::abs(seconds % 60));
  return buffer;
}

void UIManager::SetLevelTexts() {
  const std::string number = std::to_string(GameManager::Level());
  for (auto* t : {SureImageNumber.get(), LoseImageNumber.get(), LosingHeartImageNumber.get()})
    if (t != nullptr) t->text = Localizer::GetText("LEVEL") + " " + number;
  // These labels look up a key of their own, so a language can word them differently from the
  // three above.
  for (auto* t :
       {TopHeaderLevel.get(), currentLevelText.get(), PaintNoTextLevel.get(), LevelStartText.get()})
    if (t != nullptr) t->text = Localizer::GetText("Level") + " " + number;
}

void UIManager::CheckResources(bool withHearts) {
  auto& r = ResourcesManager::Instance();
  const std::string coins = std::to_string(r.Coins());
  const std::string hearts = std::to_string(r.Hearts());
  for (auto* t : {CoinsAmount.get(), StartCoinsText.get()})
    if (t != nullptr) t->text = coins;
  // A shownPaints_ of zero or more replaces the real amount, and a negative one means no override:
  // with 0 the labels read 0 even if the manager holds 5.
  const std::string paints = std::to_string(shownPaints_ >= 0 ? shownPaints_ : r.PaintsAmount());
  for (auto* t : {MainPaintText.get(), StartPaintsText.get()})
    if (t != nullptr) t->text = paints;
  if (r.isInfiniteHearts()) {
    // The sign goes into all four counters whatever withHearts says. The countdown text is left
    // alone here, because the infinite timer's ticks write it.
    SetHeartCounters("\xE2\x88\x9E");  // ∞
  } else {
    if (auto* t = HeartAmountText.get()) t->text = hearts;
    // Without withHearts only HeartAmountText follows the new number, and the other counters keep
    // the text they had.
    if (withHearts) SetHeartCounters(hearts);
    // A running timer replaces this text at its next tick. A stopped one sends nothing, so an old
    // countdown would stay on screen without this line.
    if (!HeartsTimer::Instance().IsRunning()) SetHeartTimerTexts(Localizer::GetText("Full"));
  }
  if (auto* plus = StartHeartPlus.get()) plus->SetActive(!r.isInfiniteHearts());
  if (IsOpen(NoHeartWindow)) CheckHeartsInside();
  // Paints spent on the easel show on the start window's progress when the player is back.
  if (settingsBehavour) {
    LoadPaintFiller();
    UpdateButtonsTutorial();
  }
  // A refresh can bring up the chance window by itself, for instance when new coins reach
  // rebornCost after a loss. The last three conditions keep it off the start window, from
  // replacing an open window, and out of a scene load that has begun.
  if (GameManager::GameState == State::Lost && r.Coins() >= rebornCost && !settingsBehavour &&
      currentWindow.get() == nullptr && !loading_)
    ShowChanceWindow(false);
}

void UIManager::SetHeartCounters(const std::string& text) {
  for (auto* t : {HeartsText.get(), StartHeartTextAmount.get(), HeartsWhenUIText.get(),
                  HeartAmountText.get()})
    if (t != nullptr) t->text = text;
}

void UIManager::SetHeartTimerTexts(const std::string& text) {
  for (auto* t : {StartHeartTextTimer.get(), HeartsTimerText.get()})
    if (t != nullptr) t->text = text;
}

// The handlers hold a bare this, so UnsubscribeTimerTexts has to run before this object goes away.
// Calling this twice without it in between would add a second set of handlers.
void UIManager::SubscribeTimerTexts() {
  auto& hearts = HeartsTimer::Instance();
  auto& infinite = InfiniteHeartsTimer::Instance();
  if (!hearts.IsRunning()) SetHeartTimerTexts(Localizer::GetText("Full"));
  timerTexts_.emplace_back(hearts.Tick.Subscribe([this](int left) {
    // The infinite state is read at every tick and not at subscription, so control of the label
    // passes from one timer to the other without subscribing again.
    if (!ResourcesManager::Instance().isInfiniteHearts()) SetHeartTimerTexts(TimerText(left));
  }));
  timerTexts_.emplace_back(hearts.Ended.Subscribe([this] {
    if (!ResourcesManager::Instance().isInfiniteHearts())
      SetHeartTimerTexts(Localizer::GetText("Full"));
  }));
  timerTexts_.emplace_back(infinite.Started.Subscribe([this] {
    if (!ResourcesManager::Instance().isInfiniteHearts()) return;
    if (auto* plus = StartHeartPlus.get()) plus->SetActive(false);
  }));
  timerTexts_.emplace_back(infinite.Tick.Subscribe([this](int left) {
    if (!ResourcesManager::Instance().isInfiniteHearts()) return;
    SetHeartTimerTexts(TimerText(left));
    SetHeartCounters("\xE2\x88\x9E");
  }));
  timerTexts_.emplace_back(infinite.Ended.Subscribe([this] {
    SetHeartTimerTexts(Localizer::GetText("Full"));
    // Puts the real count back over the ∞ and shows the plus again. This works only if
    // isInfiniteHearts() is already false here, otherwise the refresh would write the ∞ once more.
    CheckResources(true);
  }));
}

void UIManager::UnsubscribeTimerTexts() { timerTexts_.clear(); }

// ---- Hearts window ----

void UIManager::OpenHeartsByButton() {
  Music::Play("main_tap (2)");
  OpenHearts();
  Metric::HeartEnterEvent(GameManager::Level());
}

void UIManager::OpenHearts() {
  // Switched off directly, because OpenWindow hides nothing but the current window.
  if (auto* lose = LoseImage.get()) lose->SetActive(false);
  OpenWindow(NoHeartWindow.get(), true);
  CheckHeartsInside();
}

void UIManager::CheckHeartsInside() {
  auto& r = ResourcesManager::Instance();
  // With infinite hearts the counter is skipped, so that a number does not replace the ∞.
  if (!r.isInfiniteHearts()) {
    if (auto* t = HeartsText.get()) t->text = std::to_string(r.Hearts());
  }
  // Full: no countdown. Without a heart (and only then) the level cannot start.
  const bool full = r.Hearts() >= ResourcesManager::HeartsCap() || r.isInfiniteHearts();
  // Both flags are false between the ends, for example with 1 heart and a higher cap: plain
  // header, countdown shown, picture at normal size. Infinite hearts with 0 in stock count as full
  // and not as none.
  const bool none = r.Hearts() <= 0 && !r.isInfiniteHearts();
  if (auto* header = HeartsHeader.get())
    header->text = Localizer::GetText(none ? "OOPS!" : "HEARTS");
  if (auto* t = NotEnoughHeartText.get()) t->SetActive(none);
  if (auto* t = HeartsRightText.get()) t->SetActive(!full);
  if (auto* heart = HeartPicture.get())
    heart->transform().localScale = full ? engine::Vec2{1.5f, 1.5f} : engine::Vec2{1, 1};
}

void UIManager::BuyHeart() {
  auto& r = ResourcesManager::Instance();
  // Too few coins spend nothing: the counter flashes and the window closes. Exactly HEART_COST
  // coins are enough.
  if (r.Coins() < HEART_COST) {
    FlashCoins();
    HideWindow(NoHeartWindow.get(), true);
    return;
  }
  {
    // The coins and the heart change together.
    auto batch = platform_access::Batch();
    r.SpendCoins(HEART_COST, "buy_heart");
    r.AddHearts(1);
    batch.Commit();
  }
  Music::Play("heart_purchase");
  if (!settingsBehavour) Reload();
}

void UIManager::HideNoHeart() {
  // Must come before ShowPause, which stores currentWindow as the window to return to. Were the
  // hearts window still current, closing the pause would open it again.
  HideWindow(NoHeartWindow.get(), true);
  if (settingsBehavour) return;
  if (GameManager::GameState == State::Lost) {
    ToMeta();
    return;
  }
  ShowPause();
}

void UIManager::FlashCoins() {
  for (auto* t : {CoinsAmount.get(), StartCoinsText.get()})
    if (t != nullptr) FlashShortCounter(*t);
  for (auto* top : {TopHandler.get()}) {
    // Runs in real time, so the shake is seen even while the pause holds the time scale at 0.
    if (top != nullptr && top->activeInHierarchy())
      engine().tweens().Shake(top->transform(), 0.3f, 6, 14).SetUpdate(true);
  }
}

}  // namespace triptych
