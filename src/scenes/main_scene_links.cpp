// The main scene's references and hooks.

#include "scenes/main_scene_links.h"

#include "core/boosters/busters.h"
#include "core/boosters/preboosters.h"
#include "core/level_screen.h"
#include "customization/custom_controller.h"
#include "economy/infinite_hearts_timer.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "screens/ui_manager.h"
#include "services/ad_watcher.h"
#include "tutorials/tutorial_manager.h"

namespace triptych {

void MainSceneLinks::Awake() {
  LevelScreen* screen = levelScreen.get();
  Busters* controller = busters.get();
  if (screen == nullptr || controller == nullptr) return;
  controller->lower = &screen->Board().lower;
  controller->gameManager = &screen->Board().gameManager;

  GameLevelServices::Hooks& hooks = screen->Services().hooks;
  engine::Handle<Busters> b = busters;
  engine::Handle<UIManager> ui = uiManager;
  engine::Handle<engine::GameObject> blocker = mainBlocker;
  hooks.freeUseSpent = [b](Boosters booster) {
    return b.get() != nullptr && b->FreeUseSpent(booster);
  };
  hooks.preboosterActive = [](int number) { return Preboosters::Active(number); };
  hooks.needSpecialRefresh = [] { return TutorialManager::Instance().need_special_refresh; };
  hooks.initUI = [ui](int stages) {
    if (auto* m = ui.get()) m->InitUI(stages);
  };
  hooks.checkCircle = [ui](int stage) {
    if (auto* m = ui.get()) m->CheckCircle(stage);
  };
  hooks.setReturnEnabled = [b](bool enabled) {
    BoosterVision* vision = b.get() != nullptr ? b->ReleaseLastVision.get() : nullptr;
    if (vision == nullptr) return;
    if (auto* button = vision->GetComponent<engine::Button>()) button->SetInteractable(enabled);
  };
  hooks.blockInput = [blocker] {
    if (auto* g = blocker.get()) g->SetActive(true);
  };
  hooks.unlockInput = [blocker] {
    if (auto* g = blocker.get()) g->SetActive(false);
  };
  hooks.tileStyle = [] { return static_cast<int>(CustomController::Category()); };
  hooks.screenStarted = [] {
    InfiniteHeartsTimer::Instance().CheckInfinity();
    AdWatcher::Instance().Initialize();
  };
}

}  // namespace triptych
