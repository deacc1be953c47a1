// AnimationPlayer: keyframe sampling and track playback.

#include "platform/core/animation.h"

#include <algorithm>

#include "platform/core/colorable.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log.h"

namespace engine {

namespace {

// Plays clips on numbered tracks and writes the sampled values into transforms, colours and a
// sprite callback. Play applies a clip's start at once; after that Advance moves each playing
// track's time on, wraps or ends it, and hands the new time to Apply, which samples every key
// list. Key lists must be in ascending time order, since neither sampling nor the length look-up
// sorts them.
template <class V>
float LastTime(const std::vector<Keyframe<V>>& keys) {
  return keys.empty() ? 0.0f : keys.back().time;
}

// Linear between the keys around t; held before the first and after the last.
template <class V, class Lerp>
V Sample(const std::vector<Keyframe<V>>& keys, float t, Lerp lerp) {
  // Needs at least one key, as front() of an empty vector is undefined; ApplyTrack checks that
  // before each call.
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t < keys[i].time) {
      const auto& a = keys[i - 1];
      const auto& b = keys[i];
      // Keys at 1 s and 3 s sampled at 1.5 s give (1.5 - 1) / 2 = 0.25 of the way. Two later keys
      // at the same time make a jump, with the second one's value holding from that moment.
      float span = b.time - a.time;
      return lerp(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  return keys.back().value;
}

// Takes the last key whose time has come; before the first key its sprite is used already. Keys at
// 0.5 and 1.0 s give the first sprite at 0.2 s. The keys must not be empty, and the result refers
// into them.
const std::string& SampleSprite(const std::vector<Keyframe<std::string>>& keys, float t) {
  const std::string* current = &keys.front().value;
  for (const auto& k : keys)
    if (k.time <= t) current = &k.value;
  return *current;
}

}  // namespace

float AnimationClip::Length() const {
  // A set length wins even when keys run past it, cutting playback there. Otherwise last keys at
  // 0.4 and 1.2 s give 1.2 s, and a clip without keys gives 0.
  if (length > 0) return length;
  float end = 0;
  for (const auto& t : tracks) {
    end = std::max({end, LastTime(t.position), LastTime(t.scale), LastTime(t.rotation),
                    LastTime(t.alpha), LastTime(t.sprite)});
  }
  return end;
}

void AnimationPlayer::AddClip(std::string name, AnimationClip clip) {
  // Replaces a clip of the same name. Tracks hold only the name, so one already playing it goes on
  // in the new clip from its current time.
  clips_[std::move(name)] = std::move(clip);
}

bool AnimationPlayer::HasClip(std::string_view name) const {
  return clips_.find(name) != clips_.end();
}

bool AnimationPlayer::Play(std::string_view name, bool loop, int track) {
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    log::Warning("animation '" + std::string(name) + "' is not known to '" + gameObject().name +
                 "'");
    return false;
  }
  TrackState& state = tracks_[track];
  state.clip = it->first;
  state.time = 0;
  state.loop = loop;
  state.playing = true;
  // Shows the starting pose now instead of at the next Advance, even while the player is frozen.
  Apply(it->second, 0);
  return true;
}

// The object keeps the pose last applied, and OnComplete is not raised.
void AnimationPlayer::Stop(int track) { tracks_.erase(track); }

void AnimationPlayer::StopAll() { tracks_.clear(); }

bool AnimationPlayer::IsPlaying(std::string_view name) const {
  for (const auto& [_, s] : tracks_)
    if (s.playing && s.clip == name) return true;
  return false;
}

bool AnimationPlayer::IsPlaying() const {
  for (const auto& [_, s] : tracks_)
    if (s.playing) return true;
  return false;
}

std::string AnimationPlayer::CurrentClip(int track) const {
  auto it = tracks_.find(track);
  return it != tracks_.end() && it->second.playing ? it->second.clip : std::string();
}

void AnimationPlayer::Advance(float seconds) {
  if (frozen_ || tracks_.empty()) return;
  float dt = seconds * timeScale_;
  // Names are copied, as a listener may erase the track state they came from.
  std::vector<std::pair<std::string, int>> finished;
  for (auto& [track, state] : tracks_) {
    if (!state.playing) continue;
    auto it = clips_.find(state.clip);
    if (it == clips_.end()) {
      state.playing = false;
      continue;
    }
    const AnimationClip& clip = it->second;
    float length = clip.Length();
    state.time += dt;
    if (state.time >= length) {
      finished.emplace_back(state.clip, track);
      // A loop of 1 s at time 2.25 goes on from 0.25 and reports one completion for this call. A
      // clip of length 0 would make fmod divide by zero, so it ends even when looping. Otherwise
      // the time is clamped, so that the last pose applied is exactly the end.
      if (state.loop && length > 0) {
        state.time = std::fmod(state.time, length);
      } else {
        state.time = length;
        state.playing = false;
      }
    }
    Apply(clip, state.time);
  }
  // Listeners may play, stop or destroy; the track map is not touched after this.
  for (const auto& [clip, track] : finished) OnComplete.Invoke(clip, track);
}

void AnimationPlayer::Apply(const AnimationClip& clip, float time) {
  for (const auto& track : clip.tracks) ApplyTrack(track, time);
}

void AnimationPlayer::ApplyTrack(const AnimationTrack& track, float time) {
  // The path is looked up on each application, so a missing child is skipped quietly and picked up
  // if it appears later.
  GameObject* target = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
  if (!target) return;
  Transform& tr = target->transform();
  if (!track.position.empty()) tr.localPosition = Sample(track.position, time, Vec2::Lerp);
  if (!track.scale.empty()) tr.localScale = Sample(track.scale, time, Vec2::Lerp);
  if (!track.rotation.empty()) tr.localRotation = Sample(track.rotation, time, LerpF);
  if (!track.alpha.empty()) {
    float a = Sample(track.alpha, time, LerpF);
    for (auto* c : target->GetComponents<Colorable>()) c->SetColor(c->GetColor().WithAlpha(a));
  }
  if (!track.sprite.empty() && spriteHandler_)
    spriteHandler_(*target, SampleSprite(track.sprite, time));
}

// Only registered players are advanced by the engine, so a disabled one keeps its track times and
// carries on from them when enabled again.
void AnimationPlayer::OnEnable() { engine().RegisterAnimator(this); }

void AnimationPlayer::OnDisable() { engine().UnregisterAnimator(this); }

}  // namespace engine
