// The background music player that lives across scene loads.

#include "services/global_music.h"

#include <algorithm>
#include <memory>

#include "services/music.h"
#include "services/platform_access.h"

namespace triptych {
namespace {

// Keeps one music player in a process-wide slot that outlasts scenes until Destroy empties it.
// Create fills the slot, applies the stored volume and starts the first clip; track changes then
// go through SetCurrentIndex, which wraps the index, and Set, which plays the clip at that index.
std::unique_ptr<GlobalMusic>& Slot() {
  static std::unique_ptr<GlobalMusic> instance;
  return instance;
}

}  // namespace

GlobalMusic::GlobalMusic(std::vector<std::string> clips) : clips_(std::move(clips)) {}

GlobalMusic* GlobalMusic::Instance() { return Slot().get(); }

GlobalMusic& GlobalMusic::Create(std::vector<std::string> clips) {
  // With an instance alive, the clips passed in are ignored and the music is not restarted.
  if (Slot()) return *Slot();
  Slot().reset(new GlobalMusic(std::move(clips)));
  // The volume goes first so that the first track does not start at another level.
  Slot()->SetVolume(MusicVolume());
  Slot()->Set();
  return *Slot();
}

void GlobalMusic::Destroy() { Slot().reset(); }

std::vector<std::string> GlobalMusic::DefaultPlaylist() {
  return {"music_meadow", "music_easel", "music_river"};
}

float GlobalMusic::MusicVolume() { return platform_access::GetFloat(Music::kMusicVolumeKey, 1.0f); }

void GlobalMusic::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  platform_access::SetMusicVolume(volume_);
}

// With three clips, the next track after 2 asks for 3 and gets 0, and the previous one before 0
// asks for -1 and gets 2. Writing the index only here keeps it valid for GetClipName.
void GlobalMusic::SetCurrentIndex(int index) {
  const int count = static_cast<int>(clips_.size());
  if (count == 0) {
    currentIndex_ = 0;
  } else if (index >= count) {
    currentIndex_ = 0;
  } else if (index < 0) {
    currentIndex_ = count - 1;
  } else {
    currentIndex_ = index;
  }
}

std::string GlobalMusic::GetClipName() const {
  if (clips_.empty()) return {};
  return clips_[static_cast<std::size_t>(currentIndex_)];
}

void GlobalMusic::Set() {
  if (clips_.empty()) return;
  platform_access::PlayMusic(GetClipName(), 1.0f);
}

void GlobalMusic::ToNextTrack() {
  SetCurrentIndex(currentIndex_ + 1);
  Set();
}

void GlobalMusic::ToPreviousTrack() {
  SetCurrentIndex(currentIndex_ - 1);
  Set();
}

}  // namespace triptych
