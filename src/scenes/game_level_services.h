#pragma once
// The level rules' services in the running game: sounds and vibration through Music (so
// the player's volume and vibration settings apply), the settings store and the data
// folder of the engine, and the tile style of the customisation.

#include "core/level_services.h"

namespace triptych {

class GameLevelServices : public LevelServices {
 public:
  void PlaySound(std::string_view name) override;
  void Vibrate() override;
  int GetInt(const std::string& key, int fallback) override;
  void SetInt(const std::string& key, int value) override;
  std::string DataFolder() override;
  std::string ContentFolder() override;
  // The style the player chose in the customisation.
  int TileStyle() override;
};

}  // namespace triptych
