#pragma once
// What the board, tile and tray rules need from the rest of the game: sounds and vibration,
// the booster charge, the pre-level boosters, the tutorial's hooks, the level screen's
// stage circles and input blocker, and the settings store. The level screen plugs in the
// real facilities; tests record the calls. Every default does nothing.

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

  // Whether this level screen's free use of a booster is already spent, and taking boosters
  // from the player's stock (nothing happens at 0).
  virtual bool FreeUseSpent(Boosters /*booster*/) { return false; }
  virtual void SpendBooster(Boosters /*booster*/, int /*amount*/) {}

  // Pre-level boosters 1 (extra slot), 2 (hint glow), 3 (one face removed).
  virtual bool PreboosterActive(int /*number*/) { return false; }

  // The tutorial's reshuffle hook.
  virtual bool NeedSpecialRefresh() { return false; }
  virtual void TutorialRefresh() {}

  // The level screen: stage circles, the return button, the input blocker.
  virtual void InitUI(int /*stages*/) {}
  virtual void CheckCircle(int /*currentStage*/) {}
  virtual void SetReturnEnabled(bool /*enabled*/) {}
  virtual void BlockInput() {}
  virtual void UnlockInput() {}

  // The settings store (level number, failed attempts); in memory unless overridden.
  virtual int GetInt(const std::string& key, int fallback) {
    auto it = memory_.find(key);
    return it == memory_.end() ? fallback : it->second;
  }
  virtual void SetInt(const std::string& key, int value) { memory_[key] = value; }

  // The player's data folder (level files lie in its "Data" folder).
  virtual std::string DataFolder() { return "."; }

  // The chosen tile style: 0 classic, 1 landscapes, 2 animals, 3 interiors, other: default.
  virtual int TileStyle() { return 7; }

  // The world point at the middle of the screen (where a reshuffle gathers the tiles).
  virtual Vec3 ScreenCentre() { return {}; }
  // The main camera's horizontal position (the board is centred under it).
  virtual void SetCameraX(float /*x*/) {}

 private:
  std::map<std::string, int> memory_;
};

}  // namespace triptych
