#pragma once
// The desktop's Esc key on the main screen: it closes what is open on top (a drop-down's
// list, a window or popup with a close cross, a section screen), else pauses the level in
// play, else, on the home view, asks whether to quit the game.

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace triptych {

class UIManager;

// Folds an open drop-down's list, else presses the close cross of the window drawn on top:
// the one on the highest canvas, the latest of them in the scene (a window still scaling in
// or out is not on top). False when nothing with a cross is open.
bool CloseTopmostWindow(const engine::Scene& scene);

class EscapeKey : public engine::Component {
 public:
  engine::Handle<UIManager> uiManager;
  engine::Handle<engine::GameObject> quitWindow;  // "Quit the game?"

  void Update() override;
  // What one press of Esc does now.
  void Press();
  void OpenQuit();
  void CloseQuit();
  void Quit();
};

}  // namespace triptych
