// The main scene's references, and the widgets, booster economy and resources the level
// rules ask for.

#include "scenes/main_scene_links.h"

#include "core/boosters/busters.h"
#include "core/level_screen.h"
#include "economy/infinite_hearts_timer.h"
#include "economy/resources_manager.h"
#include "perks/perk_rules.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "screens/main_blocker.h"
#include "screens/ui_manager.h"
#include "services/ad_watcher.h"
#include "services/localizer.h"
#include "services/metric.h"
#include "tutorials/tutorial_manager.h"

namespace triptych {

// Joins the board, the booster bar and the lessons, then answers the level rules by forwarding to
// the UI manager and the economy's singletons. Awake must run once the board exists, because it
// hands out addresses of the board's members and registers this object as UI, policy and cheats.
// The widget calls look up their handles each time and do nothing when the target is gone.
void MainSceneLinks::Awake() {
  LevelScreen* screen = levelScreen.get();
  Busters* controller = busters.get();
  // Without both objects nothing is wired, not even the language subscription.
  if (screen == nullptr || controller == nullptr) return;
  LevelBoard& board = screen->Board();
  controller->lower = &board.lower;
  controller->gameManager = &board.gameManager;
  controller->context = &board.context;
  board.context.UseUI(this);
  board.context.UsePolicy(this);
  TutorialManager& lessons = TutorialManager::Instance();
  // The lessons get their board, clock and bar before the context starts using them.
  lessons.Bind(&board.context, &board.gameManager, &board.clock, controller);
  board.context.UseLessons(&lessons);
  board.mapCreator.cheats = this;
  // "Free" is a text of the chosen language.
  engine::Handle<Busters> b = busters;
  languageChanged_ = Localizer::ChoseLanguage.Subscribe([b] {
    if (auto* bar = b.get()) bar->CheckBustersAmount();
  });
}

// ChoseLanguage is static and outlives the scene, so the subscription is dropped with this object.
void MainSceneLinks::OnDestroy() { languageChanged_.Reset(); }

void MainSceneLinks::InitUI(int stages) {
  if (auto* m = uiManager.get()) m->InitUI(stages);
}

void MainSceneLinks::CheckCircle(int currentStage) {
  if (auto* m = uiManager.get()) m->CheckCircle(currentStage);
}

// The button is reached through the bar's vision for the return booster; if a link of that chain
// is missing, the call has no effect.
void MainSceneLinks::SetReturnEnabled(bool enabled) {
  Busters* bar = busters.get();
  BoosterVision* vision = bar != nullptr ? bar->ReleaseLastVision.get() : nullptr;
  if (vision == nullptr) return;
  if (auto* button = vision->GetComponent<engine::Button>()) button->SetInteractable(enabled);
}

void MainSceneLinks::BlockInput() { MainBlocker::Block(); }

void MainSceneLinks::UnlockInput() { MainBlocker::Unlock(); }

void MainSceneLinks::ScreenStarted() {
  TutorialManager::Instance().ScreenStarted();
  InfiniteHeartsTimer::Instance().CheckInfinity();
  AdWatcher::Instance().Initialize();
}

// Also true when the booster has no free use at all, so false means one is still available. With a
// free use and no bar, the answer is false.
bool MainSceneLinks::FreeUseSpent(Boosters booster) const {
  const Busters* bar = busters.get();
  return !HasFreeUse(booster) || (bar != nullptr && bar->FreeUseSpent(booster));
}

bool MainSceneLinks::HasFreeUse(Boosters booster) const { return PerkRules::FreeUse(booster); }

void MainSceneLinks::SpendBooster(Boosters booster, int amount) {
  auto& resources = ResourcesManager::Instance();
  switch (booster) {
    case Boosters::RELEASE:
      resources.SpendRelease(amount);
      break;
    case Boosters::RELEASELAST:
      resources.SpendReleaseLast(amount);
      break;
    case Boosters::REFRESH:
      resources.SpendRefresh(amount);
      break;
  }
}

// A value outside the three boosters falls through to 0, so it counts as out of stock.
int MainSceneLinks::Stock(Boosters booster) const {
  const auto& resources = ResourcesManager::Instance();
  switch (booster) {
    case Boosters::RELEASE:
      return resources.ReleaseAmount();
    case Boosters::RELEASELAST:
      return resources.ReleaseLastAmount();
    case Boosters::REFRESH:
      return resources.RefreshAmount();
  }
  return 0;
}

int MainSceneLinks::Cost(Boosters booster) const {
  switch (booster) {
    case Boosters::RELEASE:
      return ResourcesManager::RELEASE_COST;
    case Boosters::RELEASELAST:
      return ResourcesManager::RELEASELAST_COST;
    case Boosters::REFRESH:
      return ResourcesManager::REFRESH_COST;
  }
  // Reached only by a value outside the enum's three cases.
  return 0;
}

int MainSceneLinks::Coins() const { return ResourcesManager::Instance().Coins(); }

void MainSceneLinks::SpendCoins(int amount, std::string_view placement) {
  ResourcesManager::Instance().SpendCoins(amount, placement);
}

// The events have names of their own: RELEASE reports as Clean, RELEASELAST as Back and REFRESH as
// Mix.
void MainSceneLinks::Report(Boosters booster, int level) {
  switch (booster) {
    case Boosters::RELEASE:
      Metric::BoosterCleanEvent(level);
      break;
    case Boosters::RELEASELAST:
      Metric::BoosterBackEvent(level);
      break;
    case Boosters::REFRESH:
      Metric::BoosterMixEvent(level);
      break;
  }
}

std::string MainSceneLinks::FreeText() const { return Localizer::GetText("Free"); }

void MainSceneLinks::AddHearts(int amount) { ResourcesManager::Instance().AddHearts(amount); }

void MainSceneLinks::SpendStars(int amount) { ResourcesManager::Instance().SpendStars(amount); }

void MainSceneLinks::AddCoins(int amount) { ResourcesManager::Instance().AddCoins(amount, true); }

// The development keys' overload names no placement, whereas the policy's overload passes on the
// one its caller gives.
void MainSceneLinks::SpendCoins(int amount) { ResourcesManager::Instance().SpendCoins(amount, ""); }

}  // namespace triptych
