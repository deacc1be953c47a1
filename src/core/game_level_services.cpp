// The level screen's services wired to the game's facilities.

#include "core/game_level_services.h"

#include "economy/resources_manager.h"
#include "services/music.h"
#include "services/platform_access.h"

namespace triptych {

// Forwards the level screen's requests to the game: sound and vibration to Music, booster stock to
// ResourcesManager, stored values and the data folder to platform_access. The rest goes to the
// hooks, which are looked up at call time, so the scene may set or replace them after
// construction. An unset std::function would throw when called, so each is tested first and a
// query falls back to a fixed answer.
void GameLevelServices::PlaySound(std::string_view name) { Music::Play(name); }

void GameLevelServices::Vibrate() { Music::Vibrate(); }

// Without a hook the answer is false, meaning the free use is still available.
bool GameLevelServices::FreeUseSpent(Boosters booster) {
  return hooks.freeUseSpent ? hooks.freeUseSpent(booster) : false;
}

// Takes the amount from the stock of that one booster; whether a use is free has to be settled by
// the caller beforehand.
void GameLevelServices::SpendBooster(Boosters booster, int amount) {
  auto& resources = ResourcesManager::Instance();
  switch (booster) {
    case Boosters::RELEASE: resources.SpendRelease(amount); break;
    case Boosters::RELEASELAST: resources.SpendReleaseLast(amount); break;
    case Boosters::REFRESH: resources.SpendRefresh(amount); break;
  }
}

bool GameLevelServices::PreboosterActive(int number) {
  return hooks.preboosterActive ? hooks.preboosterActive(number) : false;
}

bool GameLevelServices::NeedSpecialRefresh() {
  return hooks.needSpecialRefresh ? hooks.needSpecialRefresh() : false;
}

void GameLevelServices::TutorialRefresh() {
  if (hooks.tutorialRefresh) hooks.tutorialRefresh();
}

void GameLevelServices::InitUI(int stages) {
  if (hooks.initUI) hooks.initUI(stages);
}

void GameLevelServices::CheckCircle(int currentStage) {
  if (hooks.checkCircle) hooks.checkCircle(currentStage);
}

void GameLevelServices::SetReturnEnabled(bool enabled) {
  if (hooks.setReturnEnabled) hooks.setReturnEnabled(enabled);
}

void GameLevelServices::BlockInput() {
  if (hooks.blockInput) hooks.blockInput();
}

void GameLevelServices::UnlockInput() {
  if (hooks.unlockInput) hooks.unlockInput();
}

int GameLevelServices::GetInt(const std::string& key, int fallback) {
  return platform_access::GetInt(key, fallback);
}

void GameLevelServices::SetInt(const std::string& key, int value) {
  platform_access::SetInt(key, value);
}

std::string GameLevelServices::DataFolder() { return platform_access::DataFolder(); }

// Style 7 is the answer until the scene supplies a hook.
int GameLevelServices::TileStyle() { return hooks.tileStyle ? hooks.tileStyle() : 7; }

// Falls back to the world origin.
Vec3 GameLevelServices::ScreenCentre() { return hooks.screenCentre ? hooks.screenCentre() : Vec3{}; }

void GameLevelServices::SetCameraX(float x) {
  if (hooks.setCameraX) hooks.setCameraX(x);
}

}  // namespace triptych
