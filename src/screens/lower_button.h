#pragma once
// One button of the main screen's bar: big with a glow under it while its section is
// shown, small otherwise; a blocker over it while the section is not open to the player
// yet, and an alert badge when the section has something new.

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Button;
class GameObject;
class Image;
struct Sprite;
}  // namespace engine

namespace triptych {

class WindowParent;

class LowerButton : public engine::Component {
 public:
  static constexpr float BIG_SCALE = 1.2f;
  static constexpr float SCALE_TIME = 0.2f;

  engine::Handle<engine::Button> button;
  engine::Handle<engine::Image> image;  // shows BigButton or SmallButton
  engine::Handle<engine::GameObject> glow;
  const engine::Sprite* BigButton = nullptr;
  const engine::Sprite* SmallButton = nullptr;
  // The section's window (a component that is a WindowParent), none for the home view.
  engine::Handle<engine::Component> window;
  engine::Handle<engine::GameObject> blocker;
  engine::Handle<engine::GameObject> alert;
  bool instaBlocked = false;  // the blocker can never be removed

  // The section's window, or nullptr.
  WindowParent* Window() const;
  // Its object, shown while the window is.
  engine::GameObject* WindowObject() const;

  void ScaleUpButton();
  void ScaleNormalButton();
  void Block();
  void Unblock();
  void Lock();
  void Unlock();
  void ShowAlert();
  void HideAlert();

  bool blocked() const;
  bool alertShown() const;
  bool locked() const;
};

}  // namespace triptych
