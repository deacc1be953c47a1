#pragma once
// The level screen's services in the running game: sounds and vibration through Music,
// booster stocks through ResourcesManager, the settings store and data folder of the
// engine. What belongs to the booster bar, the pre-level boosters, the tutorial and the
// level screen's widgets comes in through hooks the scene sets; an unset hook does nothing.

#include <functional>

#include "core/level_services.h"

namespace triptych {

class GameLevelServices : public LevelServices {
 public:
  void PlaySound(std::string_view name) override;
  void Vibrate() override;
  bool FreeUseSpent(Boosters booster) override;
  void SpendBooster(Boosters booster, int amount) override;
  bool PreboosterActive(int number) override;
  bool NeedSpecialRefresh() override;
  void TutorialRefresh() override;
  void InitUI(int stages) override;
  void CheckCircle(int currentStage) override;
  void SetReturnEnabled(bool enabled) override;
  void BlockInput() override;
  void UnlockInput() override;
  int GetInt(const std::string& key, int fallback) override;
  void SetInt(const std::string& key, int value) override;
  std::string DataFolder() override;
  int TileStyle() override;
  Vec3 ScreenCentre() override;
  void SetCameraX(float x) override;

  struct Hooks {
    std::function<bool(Boosters)> freeUseSpent;  // Busters.usedFree*
    std::function<bool(int)> preboosterActive;   // Preboosters.prebooster{n}_active
    std::function<bool()> needSpecialRefresh;    // TutorialManager.need_special_refresh
    std::function<void()> tutorialRefresh;       // GameManager.TutorialRefresh
    std::function<void(int)> initUI;             // stage circles
    std::function<void(int)> checkCircle;
    std::function<void(bool)> setReturnEnabled;  // the return booster's button
    std::function<void()> blockInput;            // MainBlocker.Block
    std::function<void()> unlockInput;           // MainBlocker.Unlock
    std::function<int()> tileStyle;              // CustomController.Category
    std::function<Vec3()> screenCentre;          // viewport (0.5, 0.5) at depth 1
    std::function<void(float)> setCameraX;
    // When the level screen starts: InfiniteHeartsTimer.CheckInfinity, AdWatcher.Initialize.
    std::function<void()> screenStarted;
  };
  Hooks hooks;
};

}  // namespace triptych
