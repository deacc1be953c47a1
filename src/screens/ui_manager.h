#pragma once
// The main scene's controller, in its first form: it starts the current level at once
// (the direct start), keeps the level header's stage circles, and shows a plain panel on
// the final win ("next level": the next level number, scene 1 again) and on a loss ("try
// again": one more failed attempt of this level, scene 1 again). The start window, the
// hearts gate and the continue offer come later.

#include <vector>

#include "core/listener_slot.h"
#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/handle.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace triptych {

class Busters;
class LevelScreen;

class UIManager : public engine::Component {
 public:
  static UIManager* Instance() { return instance_; }

  // Scene references.
  engine::Handle<LevelScreen> levelScreen;
  engine::Handle<Busters> busters;
  engine::Handle<engine::GameObject> bustersHandler;  // the booster bar
  engine::Handle<engine::GameObject> levelHeader;
  engine::Handle<engine::GameObject> circlesRoot;
  engine::Handle<engine::GameObject> EasyPlate;
  engine::Handle<engine::GameObject> MiddlePlate;
  engine::Handle<engine::GameObject> HardPlate;
  engine::Handle<engine::Text> TopHeaderLevel;
  engine::Handle<engine::GameObject> winWindow;
  engine::Handle<engine::GameObject> loseWindow;
  engine::Handle<engine::GameObject> noLevelWindow;
  const engine::Sprite* circleEmpty = nullptr;
  const engine::Sprite* circleDone = nullptr;

  double startTime = 0;
  bool started = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Stage circles: one per stage, filled as stages are cleared.
  void InitUI(int stages);
  void CheckCircle(int currentStage);
  void SetLevelTexts();

  void ShowWinImage();
  void ShowChanceWindow(bool first);
  // The panels' buttons.
  void NextLevel();
  void TryAgain();
  void FirstLevel();

  int circleCount() const { return static_cast<int>(circles_.size()); }
  int filledCircles() const { return filled_; }

 private:
  engine::Task<> StartUp();
  void OpenWindow(engine::GameObject* window);
  void PlaceBoosterBar();
  // True for the first panel button that leaves this scene, false for any after it.
  bool Leave();

  static inline UIManager* instance_ = nullptr;
  std::vector<engine::Handle<engine::Image>> circles_;
  int filled_ = 0;
  bool windowOpen_ = false;
  bool leaving_ = false;
  engine::ScopedConnection finalWonId_;
  engine::ScopedConnection lostId_;
  engine::ScopedConnection wonId_;
  engine::ScopedConnection languageChanged_;
};

}  // namespace triptych
