// The settings' on/off switch.

#include "services/custom_button.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/music.h"

namespace triptych {

// Flips isOn and redraws the label, knob and filler from it; SetOn and SetOff share the redraw but
// do not call the listeners. The listeners come last, so they find the new state in isOn.
void CustomButton::Click() {
  Music::Play("main_tap (2)");
  isOn = !isOn;
  Visualize();
  onClick.Invoke();
}

void CustomButton::SetOn() {
  isOn = true;
  Visualize();
}

void CustomButton::SetOff() {
  isOn = false;
  Visualize();
}

void CustomButton::Start() {
  engine::Handle<CustomButton> self(this);
  languageChanged_ = Localizer::ChoseLanguage.Subscribe([self] {
    if (auto* b = self.get()) b->UpdateLabel();
  });
  // Only the label is set here; the knob and the filler wait for Visualize.
  UpdateLabel();
}

void CustomButton::UpdateLabel() {
  if (auto* t = label.get()) {
    t->text = Localizer::GetText(isOn ? "on" : "off");
    t->alignment = isOn ? engine::TextAlignment::MiddleLeft : engine::TextAlignment::MiddleRight;
    // With a labelShift of 20 the label sits at -20 when on and at 20 when off, opposite the knob.
    t->transform().localPosition.x = isOn ? -labelShift : labelShift;
  }
}

void CustomButton::Visualize() {
  UpdateLabel();
  engine::TweenRunner& tweens = engine().tweens();
  if (auto* k = knob.get()) {
    const engine::Vec2 to{isOn ? knobRight : knobLeft, k->transform().localPosition.y};
    // A quick second click stops the slide midway, and the new one starts from where the knob is.
    tweens.KillTweens(k->transform());
    tweens.MoveLocal(k->transform(), to, LERP_DURATION).SetUpdate(true);
  }
  if (auto* f = filler.get()) {
    tweens.KillTweens(static_cast<const void*>(f));
    tweens.Fill(*f, isOn ? 1.0f : 0.0f, LERP_DURATION).SetUpdate(true);
  }
}

}  // namespace triptych
