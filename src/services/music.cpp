// Sound effects and vibration by the player's settings, and the audio settings handlers.

#include "services/music.h"

#include <algorithm>

#include "services/global_music.h"
#include "services/platform_access.h"

namespace triptych {

const std::vector<std::string>& Music::EffectNames() {
  static const std::vector<std::string> names = {
      "main_tap (2)",
      "pop_up_open",
      "pop_up_close",
      "pop_up",
      "core_tap",
      "core_get3",
      "core_boost1",
      "core_boost2",
      "core_boost3",
      "core_boosterr",
      "core_loose",
      "core_cont",
      "core_surrender",
      "core_win",
      "core_money",
      "heart_purchase",
      "tile_appear",
      "tile_collect",
      "tile_win",
      "Open_Chest",
      "meta_paint",
      "paint_complete",
      "lock_open",
      "Roulette",
      "Slot_Win",
      // Also played by the level-end windows and the reward flights.
      "main_tap",
      "Paint_fly",
  };
  return names;
}

Music::Music() : clipsMap_(EffectNames().begin(), EffectNames().end()) {
  platform_access::SetEffectsVolume(EffectsVolume());
}

Music& Music::Instance() {
  static Music* instance = new Music();  // shared by every scene until the process ends
  return *instance;
}

float Music::EffectsVolume() { return platform_access::GetFloat(kEffectVolumeKey, 1.0f); }

bool Music::isVibrating() { return platform_access::GetInt(kVibratingKey, 1) == 1; }

void Music::Play(std::string_view clipName, float time) {
  const Music& music = Instance();
  auto it = music.clipsMap_.find(clipName);
  if (it == music.clipsMap_.end()) return;
  std::string name = *it;
  auto play = [name] {
    // The stored volume is applied with every effect, so a player attached later (or a
    // volume changed elsewhere) is always in step with the setting.
    const float volume = EffectsVolume();
    if (volume <= 0.0f) return;
    platform_access::SetEffectsVolume(volume);
    platform_access::PlayEffect(name, 1.0f);
  };
  if (time > 0) {
    platform_access::AfterRealSeconds(time, play);
  } else {
    play();
  }
}

void Music::Vibrate() {
  if (isVibrating()) platform_access::Vibrate(kVibrationMs);
}

void Music::ChangeVolumeMusic(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  platform_access::SetFloat(kMusicVolumeKey, v);
  if (GlobalMusic* music = GlobalMusic::Instance()) {
    music->SetVolume(v);
  } else {
    platform_access::SetMusicVolume(v);
  }
}

void Music::ChangeVolumeEffects(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  platform_access::SetFloat(kEffectVolumeKey, v);
  platform_access::SetEffectsVolume(v);
}

void Music::ClickOnVibrate() {
  if (isVibrating()) {
    VibrateOff();
  } else {
    VibrateOn();
  }
}

void Music::VibrateOn() { platform_access::SetInt(kVibratingKey, 1); }
void Music::VibrateOff() { platform_access::SetInt(kVibratingKey, 0); }

void Music::NextTrack() {
  if (GlobalMusic* music = GlobalMusic::Instance()) music->ToNextTrack();
  UpdateTitle();
}

void Music::PreviousTrack() {
  if (GlobalMusic* music = GlobalMusic::Instance()) music->ToPreviousTrack();
  UpdateTitle();
}

void Music::UpdateTitle() {
  const GlobalMusic* music = GlobalMusic::Instance();
  musicTitle_ = music != nullptr ? music->GetClipName() : std::string();
}

}  // namespace triptych
