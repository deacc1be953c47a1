#pragma once
// AnimationPlayer: plays named keyframe clips (position, scale, rotation, colour alpha,
// sprite name) on its object and its children, once or looping, on independent tracks.
// Sprite keys are names handed to a callback the renderer sets. Driven in the engine's
// animation phase, after LateUpdate, on game time times its own time scale.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace engine {

template <class V>
struct Keyframe {
  float time = 0;
  V value{};
};

// Keys of one object, named by a child path below the player ("" = the player's object).
// Values between keys are interpolated linearly; sprite names switch at their key.
struct AnimationTrack {
  std::string path;
  std::vector<Keyframe<Vec2>> position;
  std::vector<Keyframe<Vec2>> scale;
  std::vector<Keyframe<float>> rotation;
  std::vector<Keyframe<float>> alpha;
  std::vector<Keyframe<std::string>> sprite;
};

struct AnimationClip {
  float length = 0;  // 0: the time of the last key
  std::vector<AnimationTrack> tracks;
  float Length() const;
};

class AnimationPlayer : public Component {
 public:
  using Clip = AnimationClip;
  using SpriteHandler = std::function<void(GameObject& target, const std::string& sprite)>;

  void AddClip(std::string name, AnimationClip clip);
  bool HasClip(std::string_view name) const;
  // Starts the clip from its beginning on the track, replacing what the track played.
  // Unknown names are refused with a warning.
  bool Play(std::string_view name, bool loop = false, int track = 0);
  void Stop(int track = 0);
  void StopAll();
  void Freeze(bool frozen) { frozen_ = frozen; }
  bool frozen() const { return frozen_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float timeScale() const { return timeScale_; }
  // true: runs on unscaled time.
  void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
  bool unscaled() const { return unscaled_; }
  bool IsPlaying(std::string_view name) const;
  bool IsPlaying() const;
  // The clip on the track, or "" when it is idle.
  std::string CurrentClip(int track = 0) const;
  void SetSpriteHandler(SpriteHandler handler) { spriteHandler_ = std::move(handler); }

  // A clip reached its end (for a looping clip: each loop). Arguments: clip name, track.
  Event<const std::string&, int> OnComplete;

  // Moves every track on by this many seconds (the engine calls it each frame).
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct TrackState {
    std::string clip;
    float time = 0;
    bool loop = false;
    bool playing = false;
  };
  void Apply(const AnimationClip& clip, float time);
  void ApplyTrack(const AnimationTrack& track, float time);

  std::map<std::string, AnimationClip, std::less<>> clips_;
  std::map<int, TrackState> tracks_;
  SpriteHandler spriteHandler_;
  float timeScale_ = 1;
  bool frozen_ = false;
  bool unscaled_ = false;
};

}  // namespace engine
