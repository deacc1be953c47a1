// The level rules' services wired to the game's facilities.

#include "scenes/game_level_services.h"

#include "customization/custom_controller.h"
#include "services/music.h"
#include "services/platform_access.h"

namespace triptych {

// Passes each request of the level rules straight to a static facility and keeps no state of its
// own: sound and vibration go to Music, stored numbers and folders to platform_access.
void GameLevelServices::PlaySound(std::string_view name) { Music::Play(name); }

void GameLevelServices::Vibrate() { Music::Vibrate(); }

int GameLevelServices::GetInt(const std::string& key, int fallback) {
  return platform_access::GetInt(key, fallback);
}

void GameLevelServices::SetInt(const std::string& key, int value) {
  platform_access::SetInt(key, value);
}

std::string GameLevelServices::DataFolder() { return platform_access::DataFolder(); }
std::string GameLevelServices::ContentFolder() { return platform_access::ContentFolder(); }

// Asked afresh at each call; the level rules receive the category as a bare number.
int GameLevelServices::TileStyle() { return static_cast<int>(CustomController::Category()); }

}  // namespace triptych
