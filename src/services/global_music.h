#pragma once
// The background music that plays across scene changes: a short playlist, one track looping
// at a time, at the stored music volume.

#include <string>
#include <vector>

namespace triptych {

class GlobalMusic {
 public:
  // The live instance, or nullptr before one is created.
  static GlobalMusic* Instance();
  // Becomes the instance (an existing one is kept and returned), takes the stored music
  // volume and starts the first track.
  static GlobalMusic& Create(std::vector<std::string> clips = DefaultPlaylist());
  static void Destroy();
  static std::vector<std::string> DefaultPlaylist();

  void ToNextTrack();
  void ToPreviousTrack();
  // Puts the track at currentIndex on the player and plays it.
  void Set();
  std::string GetClipName() const;

  // The player's volume now, and the stored music volume.
  float volume() const { return volume_; }
  void SetVolume(float v);
  static float MusicVolume();

  int currentIndex() const { return currentIndex_; }
  // Wraps: at or past the end -> 0, below 0 -> the last.
  void SetCurrentIndex(int index);
  const std::vector<std::string>& clips() const { return clips_; }

 private:
  explicit GlobalMusic(std::vector<std::string> clips);

  std::vector<std::string> clips_;
  int currentIndex_ = 0;
  float volume_ = 1;
};

}  // namespace triptych
