// MixerAudio: SDL_mixer playback of named clips.
#include "platform/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "platform/log.h"

namespace engine {
namespace {
int MixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

// Touches no member, so it can run on the background thread while the object is in use. After
// true, the destructor owes the matching shutdown calls.
bool MixerAudio::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warning(std::string("no audio device, playing silently: ") + SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::Warning(std::string("cannot open the audio device, playing silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // At most 24 effects sound at once; with all channels busy, Mix_PlayChannel returns -1 and
  // PlayEffect drops the new one.
  Mix_AllocateChannels(24);
  return true;
}

MixerAudio::MixerAudio(std::string assetsDir, bool openInBackground)
    : assetsDir_(std::move(assetsDir)) {
  if (openInBackground) {
    opening_ = std::async(std::launch::async, [] {
      const bool ok = OpenDevice();
      SDL_TLSCleanup();  // SDL's per-thread state of a thread SDL did not start
      return ok;
    });
  } else {
    open_ = OpenDevice();
  }
}

bool MixerAudio::Ready() {
  // A zero timeout only polls, so no caller blocks here. get() leaves the future invalid, so the
  // result is taken exactly once.
  if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    Opened(opening_.get());
  }
  return open_;
}

bool MixerAudio::WaitOpen() {
  if (opening_.valid()) Opened(opening_.get());
  return open_;
}

void MixerAudio::Opened(bool ok) {
  // Set before PlayMusic, whose own Ready() must already see the device as open.
  open_ = ok;
  if (!ok || !pendingMusic_) return;
  // Copied out because PlayMusic goes through StopMusic, which resets pendingMusic_; references
  // into it would dangle.
  const PendingMusic music = *pendingMusic_;
  pendingMusic_.reset();
  PlayMusic(music.name, music.loop, music.volume);
}

MixerAudio::~MixerAudio() {
  // Waits for a thread that may still be opening the device. The result bypasses Opened() so that
  // no waiting track starts during destruction.
  if (opening_.valid()) open_ = opening_.get();
  if (!open_) return;
  // Playback stops before its data is freed, and the clips are freed before the mixer closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_ != nullptr) Mix_FreeMusic(music_);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Clip names are ours ("main_tap (2)"), but never let one leave the sounds folder.
std::string MixerAudio::ClipPath(const std::string& name) const {
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos) {
    return {};
  }
  namespace fs = std::filesystem;
  // When both files exist, the .wav wins.
  for (const char* ext : {".wav", ".ogg"}) {
    fs::path p = fs::path(assetsDir_) / "sounds" / (name + ext);
    // With an error code, a file system error counts as "not found" instead of throwing.
    std::error_code ec;
    if (fs::exists(p, ec)) return p.string();
  }
  return {};
}

Mix_Chunk* MixerAudio::Chunk(const std::string& name) {
  if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
  // A failed name is remembered, so a missing clip costs one disk search and one warning however
  // often it is played.
  if (missing_.count(name) != 0) return nullptr;
  std::string path = ClipPath(name);
  Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) {
    log::Warning("missing sound \"" + name + "\"" +
                 (path.empty() ? "" : std::string(": ") + Mix_GetError()));
    missing_.insert(name);
    return nullptr;
  }
  chunks_[name] = chunk;
  return chunk;
}

void MixerAudio::PlayEffect(const std::string& name, float volume) {
  if (!Ready()) return;
  Mix_Chunk* chunk = Chunk(name);
  if (chunk == nullptr) return;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  // The volume can only be set once the mixer has picked a channel. The slider is multiplied in
  // here, so moving it later leaves sounding effects as they are.
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume * effectsVolume_));
}

void MixerAudio::PlayMusic(const std::string& name, bool loop, float volume) {
  if (!Ready()) {
    // Only the latest request is kept. After a failed opening the future is no longer valid, and
    // the request is dropped.
    if (opening_.valid()) pendingMusic_ = PendingMusic{name, loop, volume};
    return;
  }
  trackVolume_ = volume;
  // Asking for the track already playing adjusts its volume without restarting it; the new loop
  // value is not applied.
  if (name == musicName_ && music_ != nullptr && Mix_PlayingMusic()) {
    ApplyMusicVolume();
    return;
  }
  StopMusic();
  std::string path = ClipPath(name);
  music_ = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
  if (music_ == nullptr) {
    if (missing_.insert(name).second) log::Warning("missing music \"" + name + "\"");
    return;
  }
  musicName_ = name;
  ApplyMusicVolume();
  Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerAudio::StopMusic() {
  // Cleared before Ready(), which may complete the opening and would otherwise start the very
  // track being stopped.
  pendingMusic_.reset();
  if (!Ready()) return;
  Mix_HaltMusic();
  if (music_ != nullptr) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicName_.clear();
}

void MixerAudio::SetEffectsVolume(float volume) { effectsVolume_ = std::clamp(volume, 0.f, 1.f); }

void MixerAudio::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.f, 1.f);
  ApplyMusicVolume();
}

void MixerAudio::ApplyMusicVolume() {
  // Track and slider volumes multiply: 0.5 and 0.6 give 0.3, which is 38 of 128. While the device
  // is closed the values are just kept, and PlayMusic applies them later.
  if (open_) Mix_VolumeMusic(MixVolume(trackVolume_ * musicVolume_));
}

bool MixerAudio::MusicPlaying() const {
  if (pendingMusic_) return true;  // it starts as soon as the device is open
  return open_ && Mix_PlayingMusic() != 0;
}

}  // namespace engine
