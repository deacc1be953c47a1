#pragma once
// Sound through SDL_mixer: effects from <assets>/sounds/<name>.wav or .ogg, loaded on first
// use and kept; one music track streamed. Without an audio device it stays silent.

#include <map>
#include <set>
#include <string>

#include "platform/audio/audio_service.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudio : public AudioService {
 public:
  explicit MixerAudio(std::string assetsDir);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void PlayEffect(const std::string& name, float volume = 1.f) override;
  void PlayMusic(const std::string& name, bool loop = true, float volume = 1.f) override;
  void StopMusic() override;
  void SetEffectsVolume(float volume) override;
  void SetMusicVolume(float volume) override;
  bool MusicPlaying() const override;
  bool open() const { return open_; }

 private:
  std::string ClipPath(const std::string& name) const;
  Mix_Chunk* Chunk(const std::string& name);
  void ApplyMusicVolume();

  std::string assetsDir_;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> missing_;
  Mix_Music* music_ = nullptr;
  std::string musicName_;
  float effectsVolume_ = 1.f;
  float musicVolume_ = 1.f;
  float trackVolume_ = 1.f;
};

}  // namespace engine
