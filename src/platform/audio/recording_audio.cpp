// RecordingAudio: request log for headless runs.
#include "platform/audio/recording_audio.h"

#include <algorithm>

namespace engine {

void RecordingAudio::PlayEffect(const std::string& name, float volume) {
  // Logs the volume as requested, not multiplied by the effects slider.
  requests_.push_back({Request::Kind::Effect, name, volume, false});
}

void RecordingAudio::PlayMusic(const std::string& name, bool loop, float volume) {
  requests_.push_back({Request::Kind::Music, name, volume, loop});
  // Nothing ends a track by itself here: even one with loop false counts as playing until
  // StopMusic.
  music_ = name;
}

void RecordingAudio::StopMusic() {
  // Logged even when no music is playing, so the log shows calls rather than changes of state.
  requests_.push_back({Request::Kind::StopMusic, "", 0.f, false});
  music_.clear();
}

void RecordingAudio::SetEffectsVolume(float volume) {
  requests_.push_back({Request::Kind::EffectsVolume, "", volume, false});
  effectsVolume_ = volume;
}

void RecordingAudio::SetMusicVolume(float volume) {
  requests_.push_back({Request::Kind::MusicVolume, "", volume, false});
  musicVolume_ = volume;
}

int RecordingAudio::PlayCount(const std::string& effect) const {
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(), [&](const Request& r) {
    // Checking the kind keeps a music request with the same name out of the count.
    return r.kind == Request::Kind::Effect && r.name == effect;
  }));
}

}  // namespace engine
