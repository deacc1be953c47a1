#pragma once
// The screen of the endless scene: the start button, the points and wave counters, pause,
// double speed, the settings panel, the lose window and the way back to the main screen
// with the coins the run paid.

#include <string>

#include "platform/core/component.h"
#include "platform/core/task.h"

namespace engine {
struct Sprite;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace triptych {

class EndlessLose;
class MainController;

class EndlessUI : public engine::Component {
 public:
  static constexpr float SETTINGS_OPEN_TIME = 0.2f;
  static constexpr int MAIN_SCENE = 1;

  // The player has just come back from a run: the main screen reopens the entry panel.
  static bool lostEndless;

  engine::Transform* uiCanvas = nullptr;
  engine::Text* PointsText = nullptr;
  engine::Text* WavesText = nullptr;
  engine::Transform* CoinsStart = nullptr;
  engine::Text* coinsText = nullptr;  // the coin balance in the lose window
  engine::GameObject* StartButton = nullptr;
  MainController* controller = nullptr;
  engine::GameObject* SpeedUpButton = nullptr;
  engine::GameObject* SpeedDownButton = nullptr;
  EndlessLose* loseWindow = nullptr;
  engine::GameObject* SettingsHandler = nullptr;
  engine::Transform* Settings = nullptr;
  engine::Image* pauseButton = nullptr;
  const engine::Sprite* pause = nullptr;
  const engine::Sprite* unpause = nullptr;
  // The double-coins button of the lose window: shown only when an ad can be watched.
  engine::GameObject* adButton = nullptr;
  bool paused = false;
  bool loading = false;

  static constexpr float TAP_TIME = 0.35f;

  // A press that begins shows a ring under the pointer.
  void Update() override;

  void HideStartButton();
  void ChangePoints(int v);
  void ChangeWaves(int v);
  void ShowLose(bool isRecord);

  void SpeedUp();
  void SpeedDown();
  void Pause();
  void OpenSettings();
  void CloseSettings();
  void OpenSupport();
  void OpenPrivacy();
  void Exit();
  void ExitWithAd();

 private:
  void CheckPause();
  void OpenAddress(const char* key);
  // Pays `coins`, lets them fly to the balance (CoinsLerper), then loads the main scene.
  engine::Task<> Leave(int coins);

  void ShowTap(float x, float y);

  bool wasHeld_ = false;
};

}  // namespace triptych
