#pragma once
// Sound through SDL_mixer: effects from <assets>/sounds/<name>.wav or .ogg, loaded on first
// use and kept; one music track streamed. Without an audio device it stays silent.
// Opening a sound device can take a tenth of a second or more (the sound server, a driver
// that is probed and fails); a window opens it in the background so the first frame does
// not wait: until the device is open, effects are skipped and the music asked for starts
// once it is.

#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/audio/audio_service.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudio : public AudioService {
 public:
  explicit MixerAudio(std::string assetsDir, bool openInBackground = false);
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
  // Waits until the device is open or failed to; true when it is open.
  bool WaitOpen();

 private:
  std::string ClipPath(const std::string& name) const;
  Mix_Chunk* Chunk(const std::string& name);
  void ApplyMusicVolume();
  static bool OpenDevice();
  // True once the device is open (takes the background opening's result when it is ready).
  bool Ready();
  void Opened(bool ok);

  std::string assetsDir_;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> missing_;
  Mix_Music* music_ = nullptr;
  std::string musicName_;
  float effectsVolume_ = 1.f;
  float musicVolume_ = 1.f;
  float trackVolume_ = 1.f;
  std::future<bool> opening_;
  struct PendingMusic {
    std::string name;
    bool loop = true;
    float volume = 1.f;
  };
  std::optional<PendingMusic> pendingMusic_;  // asked for while the device was opening
};

}  // namespace engine
