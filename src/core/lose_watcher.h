#pragma once
// On the lose window: holding a finger on it slides the window's two panels off the screen
// and fades its text and dim background, so the player can look at the board that was
// lost; letting go brings everything back. It also picks the window's buttons by level:
// the early lesson levels only offer to give up.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/input/pointer_handler.h"

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

namespace triptych {

class LoseWatcher : public engine::Component, public engine::PointerHandler {
 public:
  static constexpr float PEEK_TIME = 0.5f;
  static constexpr engine::Color BG_COLOR{0.1f, 0.11f, 0.24f, 0.75f};

  // Levels whose lose window shows only the give-up button.
  static bool SurrenderOnly(int level);

  void Start() override;
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

  // Scene references, set by whoever builds the lose window.
  engine::Handle<engine::GameObject> DownHandler;
  engine::Handle<engine::GameObject> MidleHandler;
  engine::Handle<engine::Graphic> _text;
  engine::Handle<engine::Graphic> BG;
  engine::Handle<engine::GameObject> ContinueButton;
  engine::Handle<engine::GameObject> ExitButton;
  engine::Handle<engine::GameObject> SurrenderButton;

  engine::Vec2 DownPos;
  engine::Vec2 MiddlePos;
  engine::Vec2 topPos;
  engine::Vec2 lowPos;

 private:
  void Slide(engine::Vec2 middle, engine::Vec2 down, float alpha, engine::Color bg);
};

}  // namespace triptych
