#pragma once
// What the game asks of sound: named effects and one music track, each with a volume, and
// the two volume sliders. Clips are looked up by name in the content folder.

#include <string>

namespace engine {

class AudioService {
 public:
  virtual ~AudioService() = default;
  virtual void PlayEffect(const std::string& name, float volume = 1.f) = 0;
  virtual void PlayMusic(const std::string& name, bool loop = true, float volume = 1.f) = 0;
  virtual void StopMusic() = 0;
  virtual void SetEffectsVolume(float volume) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual bool MusicPlaying() const = 0;
};

}  // namespace engine
