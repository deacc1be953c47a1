#pragma once
// What the level rules ask of the level screen's widgets: the stage circles, the return
// button and the input blocker, and the screen's start (the facilities that come with a
// level screen start then). The main scene implements it; a board without a screen
// (the bot, most tests) uses NoLevelUI.

namespace triptych {

class LevelUI {
 public:
  virtual ~LevelUI() = default;

  // One stage circle per stage; `currentStage` stages are cleared.
  virtual void InitUI(int stages) = 0;
  virtual void CheckCircle(int currentStage) = 0;
  // The return booster's button follows whether the tray's last tile may go back.
  virtual void SetReturnEnabled(bool enabled) = 0;
  // Taps are held back while the tiles fall in.
  virtual void BlockInput() = 0;
  virtual void UnlockInput() = 0;
  // The level screen starts, before its level file is read.
  virtual void ScreenStarted() = 0;
};

// No screen: nothing to show.
class NoLevelUI : public LevelUI {
 public:
  void InitUI(int) override {}
  void CheckCircle(int) override {}
  void SetReturnEnabled(bool) override {}
  void BlockInput() override {}
  void UnlockInput() override {}
  void ScreenStarted() override {}
};

}  // namespace triptych
