#pragma once
// Wires the main scene's objects together once they all exist: the booster controller to
// the board, and the level screen's hooks to the booster bar, the pre-level boosters, the
// lessons, the stage circles, the input blocker and the start-of-screen calls. Created
// after the level screen, so its Awake runs after the board is made and before the level
// file is read.

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace triptych {

class Busters;
class LevelScreen;
class UIManager;

class MainSceneLinks : public engine::Component {
 public:
  engine::Handle<LevelScreen> levelScreen;
  engine::Handle<Busters> busters;
  engine::Handle<UIManager> uiManager;
  engine::Handle<engine::GameObject> mainBlocker;

  void Awake() override;
};

}  // namespace triptych
