#pragma once
// The desktop's Esc key on the main screen: it closes what is open on top (a drop-down's
// list, a window or popup with a close cross, a section screen), else pauses the level in
// play, else, on the home view, asks whether to quit the game.

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace triptych {

class UIManager;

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

 private:
  bool CloseTopmost();
};

}  // namespace triptych
