#pragma once
// Sound effects by name and device vibration, following the player's settings (effect
// volume, vibration switch), plus the handlers of the settings panel's audio controls.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace triptych {

class Music {
 public:
  static constexpr std::string_view kMusicVolumeKey = "musicVolume";
  static constexpr std::string_view kEffectVolumeKey = "effectVolume";
  static constexpr std::string_view kVibratingKey = "isVibrating";
  static constexpr int kVibrationMs = 50;

  // Created on first use; shared by every scene.
  static Music& Instance();

  // Plays the effect `clipName` after `time` seconds of real time. A name that is not one of
  // the game's effects plays nothing. An effect volume of 0 plays nothing.
  static void Play(std::string_view clipName, float time = 0);
  // A 50 ms vibration when vibration is on.
  static void Vibrate();

  // Every effect name the game plays (each ships as a clip of that name).
  static const std::vector<std::string>& EffectNames();

  // Settings-panel handlers.
  void ChangeVolumeMusic(float v);
  void ChangeVolumeEffects(float v);
  void ClickOnVibrate();
  void VibrateOn();
  void VibrateOff();
  void NextTrack();
  void PreviousTrack();
  void UpdateTitle();

  static float EffectsVolume();
  static bool isVibrating();

  // The music title the settings panel shows (the playing track's name).
  const std::string& musicTitle() const { return musicTitle_; }
  const std::set<std::string, std::less<>>& clipsMap() const { return clipsMap_; }

 private:
  Music();

  std::set<std::string, std::less<>> clipsMap_;
  std::string musicTitle_;
};

}  // namespace triptych
