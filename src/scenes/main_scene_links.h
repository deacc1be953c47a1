#pragma once
// Wires the main scene's objects together once they all exist, and is what the level
// rules ask of the rest of the main scene: the widgets (stage circles, return button,
// input blocker), the booster economy (this screen's free uses, the player's stock and
// coins, the reports, the "Free" badge), the development keys' resources and, through the
// lessons, which boosters may be used. Created after the level screen, so its Awake runs
// after the board is made and before the level file is read.

#include "core/boosters/booster_policy.h"
#include "core/dev_cheats.h"
#include "core/level_ui.h"
#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace triptych {

class Busters;
class LevelScreen;
class UIManager;

class MainSceneLinks : public engine::Component,
                       public LevelUI,
                       public BoosterPolicy,
                       public DevCheats {
 public:
  engine::Handle<LevelScreen> levelScreen;
  engine::Handle<Busters> busters;
  engine::Handle<UIManager> uiManager;

  void Awake() override;
  void OnDestroy() override;

  // The widgets.
  void InitUI(int stages) override;
  void CheckCircle(int currentStage) override;
  void SetReturnEnabled(bool enabled) override;
  void BlockInput() override;
  void UnlockInput() override;
  void ScreenStarted() override;

  // The booster economy.
  bool FreeUseSpent(Boosters booster) const override;
  bool HasFreeUse(Boosters booster) const override;
  void SpendBooster(Boosters booster, int amount) override;
  int Stock(Boosters booster) const override;
  int Cost(Boosters booster) const override;
  int Coins() const override;
  void SpendCoins(int amount, std::string_view placement) override;
  void Report(Boosters booster, int level) override;
  std::string FreeText() const override;

  // The development keys.
  void AddHearts(int amount) override;
  void SpendStars(int amount) override;
  void AddCoins(int amount) override;
  void SpendCoins(int amount) override;

 private:
  engine::ScopedConnection languageChanged_;
};

}  // namespace triptych
