/*
 * Appends each sound request to one list in call order and, beside it, keeps the state those
 * requests lead to: the current track and both slider values. Tests read the list through
 * requests(), Played() and PlayCount(), and the state through the other getters.
 */
#pragma once
// The headless stand-in for sound: plays nothing, remembers every request so tests can say
// "core_tap was played".

#include <string>
#include <vector>

#include "platform/audio/audio_service.h"

namespace engine {

class RecordingAudio : public AudioService {
 public:
  // Fields that a kind does not use hold fillers: a StopMusic entry has an empty name and volume
  // 0.
  struct Request {
    enum class Kind { Effect, Music, StopMusic, EffectsVolume, MusicVolume } kind;
    std::string name;
    float volume = 1.f;
    bool loop = false;
  };

  void PlayEffect(const std::string& name, float volume = 1.f) override;
  void PlayMusic(const std::string& name, bool loop = true, float volume = 1.f) override;
  void StopMusic() override;
  void SetEffectsVolume(float volume) override;
  void SetMusicVolume(float volume) override;
  bool MusicPlaying() const override { return !music_.empty(); }

  const std::vector<Request>& requests() const { return requests_; }
  bool Played(const std::string& effect) const { return PlayCount(effect) > 0; }
  int PlayCount(const std::string& effect) const;
  const std::string& currentMusic() const { return music_; }
  float effectsVolume() const { return effectsVolume_; }
  float musicVolume() const { return musicVolume_; }
  // Empties the log only; the current track and the sliders carry over, so MusicPlaying() can
  // still be true afterwards.
  void Clear() { requests_.clear(); }

 private:
  std::vector<Request> requests_;
  std::string music_;
  float effectsVolume_ = 1.f;
  float musicVolume_ = 1.f;
};

}  // namespace engine
