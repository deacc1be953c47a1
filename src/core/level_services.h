#pragma once
// What the board, tile and tray rules need from the machine they run on: sounds and
// vibration, the settings store (level number, failed attempts), the player's data folder
// and the chosen tile style. The widgets, the lessons and the booster economy are asked
// through their own interfaces (LevelUI, LessonHooks, BoosterPolicy). This base keeps the
// settings in memory, plays nothing and finds levels in the working folder: enough for the
// bot and the tests; the game plugs in its own.

#include <map>
#include <string>
#include <string_view>

#include "core/core_types.h"

namespace triptych {

class LevelServices {
 public:
  virtual ~LevelServices() = default;

  // Sound effects and vibration; failures are the service's business.
  virtual void PlaySound(std::string_view /*name*/) {}
  virtual void Vibrate() {}

  virtual int GetInt(const std::string& key, int fallback) {
    auto it = memory_.find(key);
    return it == memory_.end() ? fallback : it->second;
  }
  virtual void SetInt(const std::string& key, int value) { memory_[key] = value; }

  // The player's data folder (level files lie in its "Data" folder).
  virtual std::string DataFolder() { return "."; }
  // The shipped content folder, whose "Data" holds the packaged level files (its
  // levels.pack, or loose files) a broken one of the player's is replaced from ("" for none).
  virtual std::string ContentFolder() { return ""; }

  // The chosen tile style: 0 classic, 1 landscapes, 2 animals, 3 interiors, other: default.
  virtual int TileStyle() { return 7; }

 private:
  std::map<std::string, int> memory_;
};

}  // namespace triptych
