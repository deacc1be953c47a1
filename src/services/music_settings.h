#pragma once
// The audio part of a settings panel: the music and effect volume sliders, the music
// track's title with its previous and next buttons, and the vibration switch. It shows the
// stored settings whenever the panel is shown; every change is stored and heard at once.

#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/handle.h"

namespace engine {
class Text;
}

namespace triptych {

class CustomButton;
class CustomSlider;

class MusicSettings : public engine::Component {
 public:
  engine::Handle<CustomSlider> musicSlider;
  engine::Handle<CustomSlider> effectsSlider;
  engine::Handle<engine::Text> musicTitle;
  engine::Handle<CustomButton> vibroButton;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void NextTrack();
  void PreviousTrack();
  void UpdateTitle();

 private:
  engine::ScopedConnection music_;
  engine::ScopedConnection effects_;
  engine::ScopedConnection vibro_;
  engine::ScopedConnection language_;
};

}  // namespace triptych
