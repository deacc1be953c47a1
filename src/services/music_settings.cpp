// The audio controls of a settings panel.

#include "services/music_settings.h"

#include "platform/ui/text.h"
#include "services/custom_button.h"
#include "services/custom_slider.h"
#include "services/global_music.h"
#include "services/localizer.h"
#include "services/music.h"

namespace triptych {

// The controls are set after the component is added: it listens once the panel runs.
void MusicSettings::Start() {
  if (auto* s = musicSlider.get())
    music_ = s->onValueChanged.Subscribe([](float v) { Music::Instance().ChangeVolumeMusic(v); });
  if (auto* s = effectsSlider.get())
    effects_ =
        s->onValueChanged.Subscribe([](float v) { Music::Instance().ChangeVolumeEffects(v); });
  if (auto* b = vibroButton.get())
    vibro_ = b->onClick.Subscribe([] {
      Music::Instance().ClickOnVibrate();
      Music::Vibrate();  // a switch turned on says so
    });
  engine::Handle<MusicSettings> self(this);
  language_ = Localizer::ChoseLanguage.Subscribe([self] {
    if (auto* m = self.get()) m->UpdateTitle();
  });
}

void MusicSettings::OnEnable() {
  if (auto* s = musicSlider.get()) s->SetValue(GlobalMusic::MusicVolume());
  if (auto* s = effectsSlider.get()) s->SetValue(Music::EffectsVolume());
  if (auto* b = vibroButton.get()) {
    if (Music::isVibrating())
      b->SetOn();
    else
      b->SetOff();
  }
  UpdateTitle();
}

void MusicSettings::OnDestroy() {
  music_.Reset();
  effects_.Reset();
  vibro_.Reset();
  language_.Reset();
}

void MusicSettings::NextTrack() {
  Music::Play("main_tap (2)");
  Music::Instance().NextTrack();
  UpdateTitle();
}

void MusicSettings::PreviousTrack() {
  Music::Play("main_tap (2)");
  Music::Instance().PreviousTrack();
  UpdateTitle();
}

// The track's clip name is also its text code: the title reads in the player's language.
void MusicSettings::UpdateTitle() {
  Music::Instance().UpdateTitle();
  const std::string& clip = Music::Instance().musicTitle();
  if (auto* t = musicTitle.get()) t->text = clip.empty() ? std::string() : Localizer::GetText(clip);
}

}  // namespace triptych
