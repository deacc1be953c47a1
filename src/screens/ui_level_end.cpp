// The end of a level: stage circles, the win window and its claim, the rate window, the
// loss with its paid continues, giving up, leaving and restarting.

#include <algorithm>
#include <cmath>

#include "core/boosters/busters.h"
#include "core/game_manager.h"
#include "core/level_screen.h"
#include "economy/level_reward.h"
#include "economy/pending_claim.h"
#include "economy/resources_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/ui_manager.h"
#include "services/localizer.h"
#include "services/metric.h"
#include "services/music.h"
#include "services/platform_access.h"

namespace triptych {

// ---- Stage circles ----

void UIManager::InitUI(int stages) {
  // Builds the row anew: the old circles are destroyed and their handles dropped first, so a
  // second call does not double it. Without a root nothing changes.
  auto* root = circlesRoot.get();
  if (root == nullptr) return;
  for (auto& c : circles_) {
    if (auto* image = c.get()) image->gameObject().Destroy();
  }
  circles_.clear();
  filled_ = 0;
  const int count = std::max(1, stages);
  const float step = 84;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& g = root->scene().CreateObject("Circle", &root->transform());
    // Centres the row on the root: three stages stand at -84, 0 and 84, two at -42 and 42.
    g.transform().localPosition = {
        (static_cast<float>(i) - (static_cast<float>(count) - 1) / 2) * step, 0};
    g.transform().size = {64, 64};
    auto& image = g.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.sprite = circleEmpty;
    if (circleEmpty == nullptr) {
      image.color = engine::Color::Hex(0xF3EEF9, 0.6f);
      image.cornerRadius = 32;
    }
    circles_.push_back(engine::Handle<engine::Image>(&image));
  }
  // A level with a single stage still has its circle, but the row is hidden.
  root->SetActive(count >= 2);
}

void UIManager::CheckCircle(int currentStage) {
  // `currentStage` stages are cleared.
  filled_ = std::clamp(currentStage, 0, circleCount());
  // With 2 of 3 stages cleared, circles 0 and 1 are done and circle 2 is empty. The sprites are
  // swapped only when both are set; otherwise colour alone tells them apart.
  for (int i = 0; i < circleCount(); ++i) {
    auto* image = circles_[static_cast<std::size_t>(i)].get();
    if (image == nullptr) continue;
    const bool done = i < filled_;
    if (circleDone != nullptr && circleEmpty != nullptr) {
      image->sprite = done ? circleDone : circleEmpty;
    } else {
      image->color = done ? engine::Color::Hex(0xFFD36E) : engine::Color::Hex(0xF3EEF9, 0.6f);
    }
  }
}

// ---- Win ----

void UIManager::SetRewards() {
  const Reward r = LevelReward::GetReward(GameManager::Level());
  const std::pair<int, std::pair<engine::GameObject*, engine::Text*>> items[] = {
      {r.Coins, {CoinsReward.get(), CoinsRewardAmount.get()}},
      {r.Release, {ReleaseReward.get(), ReleaseRewardAmount.get()}},
      {r.Return, {ReturnReward.get(), ReturnRewardAmount.get()}},
      {r.Refresh, {RefreshReward.get(), RefreshRewardAmount.get()}},
      {r.Paints, {PaintReward.get(), PaintRewardAmount.get()}},
  };
  // A reward of zero hides its item, so the window lists just what was won.
  for (const auto& [amount, item] : items) {
    if (item.first != nullptr) item.first->SetActive(amount != 0);
    if (item.second != nullptr) item.second->text = std::to_string(amount);
  }
}

void UIManager::ReportFinish(const char* result) {
  LevelScreen* screen = levelScreen.get();
  // CurrentLevel counts from 0 and the report from 1; without a level screen stage 1 is reported.
  const int stage = screen != nullptr ? screen->Board().gameManager.CurrentLevel + 1 : 1;
  // Part of a second counts as a whole one: 61.2 s is reported as 62. TryContinue resets
  // startTime, so after a continue only the time since then is counted.
  const int seconds = static_cast<int>(std::ceil(time().realtimeSinceStartup() - startTime));
  auto& resources = ResourcesManager::Instance();
  Metric::LevelFinishEvent(GameManager::Level(), result, stage, seconds, resources.Hearts(),
                           resources.Coins(), Busters::UsedSomething);
}

void UIManager::ShowWinImage() {
  // A second call for the same win stops here, so the win is recorded and reported once. Setting
  // Won also keeps ShowChanceWindow from opening over it.
  if (GameManager::GameState == State::Won || loading_) return;
  GameManager::GameState = State::Won;
  // The win is the player's from now on, whatever happens before the claim.
  PendingClaim::Record(GameManager::Level(), !GameManager::PlayingOnce());
  ReportFinish("win");
  ResourcesManager::Instance().AddHeartsThreshold(1, true);
  StartRoutine(WinRoutine());
}

engine::Task<> UIManager::WinRoutine() {
  // After level 17 the rate window comes first. The loop below holds the win window back until the
  // rate window is closed, for instance by StarFiler through CloseRate.
  if (GameManager::Level() == 17) {
    OpenWindow(RateWindow.get(), true);
    while (IsOpen(RateWindow)) co_await engine::NextFrame();
  }
  OpenWindow(WinImage.get(), true);
  Music::Play("core_win");
}

void UIManager::CloseRate() { HideWindow(RateWindow.get(), true); }

// `Claimed` lets one press through; later ones only make the tap sound. The argument is ignored,
// as ClaimRoutine picks the next screen from the level.
void UIManager::ClaimRewards(bool /*toMeta*/) {
  Music::Play("main_tap");
  if (Claimed) return;
  Claimed = true;
  StartRoutine(ClaimRoutine());
}

engine::Task<> UIManager::ClaimRoutine() {
  if (auto* b = WinButton.get()) b->SetInteractable(false);
  if (auto* settings = GameSettingsButton.get()) settings->SetActive(false);
  // Read before the level number moves on, because the tests and the reward below are about the
  // level just won.
  const int level = GameManager::Level();
  // Paid and moved on in one commit; an earlier start may have paid it already.
  const PendingClaim::Result paid = PendingClaim::Complete();
  // If Complete answers for another level, the reward is worked out again from `level`, so the
  // flights still show the right amounts. This line credits nothing.
  const Reward r = paid.level == level ? paid.reward : LevelReward::GetReward(level);
  if (GameManager::PlayingOnce()) GameManager::SetLevelNumber(level + 1);
  if (level == 3) Metric::tutor_finish();
  if (level == 21) NeedShowEndless = true;
  const engine::Vec2 coinsFrom = CoinsStartPos.get() != nullptr
                                     ? CoinsStartPos->transform().position()
                                     : engine::Vec2{540, 900};
  const engine::Vec2 coinsTo =
      CoinsTarget.get() != nullptr ? CoinsTarget->transform().position() : engine::Vec2{200, 130};
  ShowResources(true);
  // The reward is already in the total, so the old count is shown until the paint lands: 12 held
  // with 3 just won shows 9. It is set back to -1 after the flight.
  shownPaints_ = ResourcesManager::Instance().PaintsAmount() - r.Paints;
  CheckResources(false);
  if (r.Coins >= 1) {
    // The counter shows the old amount until the coins land.
    if (auto* t = CoinsAmount.get())
      t->text = std::to_string(ResourcesManager::Instance().Coins() - r.Coins);
    Music::Play("core_money");
    // Fifteen coins fly whatever the sum; the counter is brought up to date only when this wait of
    // about 1.6 s is over.
    co_await LerpCoinsRewards(coinsFrom, coinsTo, 15);
    CheckResources(false);
  }
  if (r.Paints > 0 && PaintReward.get() != nullptr) {
    Music::Play("Paint_fly");
    const engine::Vec2 to = LerpingPaintEndPos.get() != nullptr
                                ? LerpingPaintEndPos->transform().position()
                                : engine::Vec2{880, 130};
    // LerpPaint returns at once, so the loop below waits for smthLerping to fall before the paint
    // counter is released.
    LerpPaint(PaintReward->transform().position(), to, r.Paints);
  }
  CheckResources(false);
  while (smthLerping) co_await engine::NextFrame();
  shownPaints_ = -1;
  CheckResources(false);
  const std::pair<int, std::pair<engine::GameObject*, Boosters>> boosters[] = {
      {r.Release, {ReleaseReward.get(), Boosters::RELEASE}},
      {r.Return, {ReturnReward.get(), Boosters::RELEASELAST}},
      {r.Refresh, {RefreshReward.get(), Boosters::REFRESH}},
  };
  // The co_await makes the boosters fly one after another, each for about 1.6 s. A booster without
  // a button on the bar flies to a fixed point instead.
  for (const auto& [amount, item] : boosters) {
    if (amount <= 0 || item.first == nullptr) continue;
    Busters* bar = busters.get();
    BoosterVision* vision = bar != nullptr ? bar->Vision(item.second) : nullptr;
    const engine::Vec2 to =
        vision != nullptr ? vision->transform().position() : engine::Vec2{540, 1750};
    co_await LerpBooster(item.first->transform().position(), to, item.second);
  }
  // Reads the level again, now the next one: after winning level 2 it is 3 and play goes straight
  // on, after level 3 it is 4 and the player goes to the meta screen.
  if (GameManager::Level() > 3) {
    ToMeta();
  } else {
    GoNextLevel();
  }
}

// ---- Loss and continue ----

void UIManager::ShowChanceWindow(bool needLog) {
  // A win already counted, or a scene being loaded, takes precedence over a loss. With `needLog`
  // false the window opens without the sound and the finish report.
  if (loading_ || GameManager::GameState == State::Won) return;
  GameManager::GameState = State::Lost;
  OpenWindow(ChanceWindow.get(), true);
  if (auto* t = ChanceWindowCost.get()) t->text = std::to_string(rebornCost);
  if (auto* t = AttemptText.get()) {
    // The stored number counts attempts given up, so with nothing stored this shows "Attempt 1".
    const int attempt =
        platform_access::GetInt("LevelAttempt" + std::to_string(GameManager::Level()), 0) + 1;
    t->text = Localizer::GetText("Attempt {0}", {std::to_string(attempt)});
  }
  if (!needLog) return;
  Music::Play("core_loose");
  ReportFinish("lose");
}

// Shared by both paid offers; the caller closes its own window only on true. Having exactly the
// price is enough. Each continue raises the next price by CONTINUE_COST_STEP.
bool UIManager::TryContinue() {
  auto& resources = ResourcesManager::Instance();
  if (resources.Coins() < rebornCost) {
    // Too few coins: the counter says why nothing happens.
    FlashCoins();
    Music::Play("core_boosterr");
    return false;
  }
  // Play goes on, the coins are spent and the tray gets room for free.
  GameManager::GameState = State::Playing;
  resources.SpendCoins(rebornCost, "reborn");
  rebornCost += CONTINUE_COST_STEP;
  Busters::Release.Invoke(true);
  startTime = time().realtimeSinceStartup();
  Metric::ContinueEvent(GameManager::Level());
  return true;
}

void UIManager::ReturnWithCoins() {
  if (!TryContinue()) return;
  HideChanceWindow(false);
  Music::Play("core_cont");
}

// With `withLose` false play goes on and the resources are hidden. With true the second offer,
// MaybeContinue, opens at the same price.
void UIManager::HideChanceWindow(bool withLose) {
  HideWindow(ChanceWindow.get(), true);
  if (!withLose) {
    HideResources();
    return;
  }
  Music::Play("core_surrender");
  OpenWindow(MaybeContinue.get(), true);
  if (auto* t = MaybeCost.get()) t->text = std::to_string(rebornCost);
}

void UIManager::MaybeOK() {
  if (!TryContinue()) return;
  HideWindow(MaybeContinue.get(), true);
  HideResources();
  Music::Play("core_cont");
}

// Turning down the second offer ends the attempt: it is counted before leaving, so the next loss
// on this level shows a number one higher.
void UIManager::MaybeCancel() {
  if (loading_) return;
  HideWindow(MaybeContinue.get(), true);
  Music::Play("main_tap");
  AddAttempt();
  ToMeta();
}

void UIManager::AddAttempt() {
  const std::string key = "LevelAttempt" + std::to_string(GameManager::Level());
  platform_access::SetInt(key, platform_access::GetInt(key, 0) + 1);
}

// ---- Leaving, surrender, restart ----

void UIManager::WannaToMeta() {
  if (loading_) return;
  // Once the painting tutorial is passed, leaving needs a confirmation in the LosingHeart window.
  // Before that the scene is simply loaded again and no attempt is counted.
  if (PaintingTutorialPassed()) {
    HideWindow(Pause.get(), false);
    lastWindow = {};
    OpenWindow(LosingHeart.get(), true);
    return;
  }
  Music::Play("core_surrender");
  GameManager::GameState = State::Playing;
  LoadGameScene();
}

void UIManager::LosingHeartOK() {
  if (loading_) return;
  AddAttempt();
  Music::Play("main_tap");
  ToMeta();
}

void UIManager::LosingHeartCancel() {
  HideWindow(LosingHeart.get(), true);
  ShowPause();
}

void UIManager::Surrender() {
  if (loading_) return;
  Music::Play("core_surrender");
  // Level 6 is started over instead of leaving for the meta screen.
  if (GameManager::Level() != 6) {
    ToMeta();
    return;
  }
  GameManager::GameState = State::Playing;
  LoadGameScene();
}

void UIManager::Reload() {
  if (loading_) return;
  auto& resources = ResourcesManager::Instance();
  // A restart costs one heart, so it needs at least one or infinite hearts. Otherwise the windows
  // in the way are closed and the no-hearts window opens, with the scene left as it is.
  if (resources.Hearts() > 0 || resources.isInfiniteHearts()) {
    resources.SpendHearts(1, false);
    LoadGameScene();
    return;
  }
  if (auto* w = LosingHeart.get(); w != nullptr && IsOpen(LosingHeart)) HideWindow(w, false);
  if (auto* lose = LoseImage.get()) lose->SetActive(false);
  OpenWindow(NoHeartWindow.get(), true);
  CheckHeartsInside();
}

void UIManager::ShowNoHeart() {
  if (auto* lose = LoseImage.get()) lose->SetActive(false);
  OpenWindow(NoHeartWindow.get(), true);
}

}  // namespace triptych
