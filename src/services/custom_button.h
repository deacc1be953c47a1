#pragma once
// An on/off switch of the settings (vibration, level downloads): a click flips it; the knob
// slides to the right end (on) or the left end (off) and the filler fills or empties, both
// over half a second of real time; the label reads "on" at its left or "off" at its right.

#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/input/pointer_handler.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace triptych {

class CustomButton : public engine::Component, public engine::PointerHandler {
 public:
  static constexpr float LERP_DURATION = 0.5f;

  engine::Handle<engine::GameObject> knob;
  engine::Handle<engine::Image> filler;
  engine::Handle<engine::Text> label;
  float knobLeft = -50;  // the knob's local x at either end
  float knobRight = 50;
  float labelShift = 0;  // the label moves this far away from the knob's side
  bool isOn = false;
  engine::Event<> onClick;

  // Flips the switch, redraws it and tells the listeners.
  void Click();
  // Set and redraw without telling anyone.
  void SetOn();
  void SetOff();
  void Visualize();

  // The label follows the player's language.
  void Start() override;
  void OnDestroy() override { languageChanged_.Reset(); }

  void OnPointerClick(const engine::PointerEvent&) override { Click(); }

 private:
  void UpdateLabel();
  engine::ScopedConnection languageChanged_;
};

}  // namespace triptych
