#pragma once
// The inside of a tween (not for game code): timing, loops, delay and the typed kinds.
// A tween is driven by total time since it was made (delay included), so whoever drives
// it (the runner, or a sequence) only ever says "be at time t".

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/ease.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine::detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Default;
  bool unscaled = false;
  int loops = 1;  // < 0: forever
  bool yoyo = false;
  std::function<void()> onComplete;
  Handle<GameObject> link;
  bool linked = false;
  const void* target = nullptr;  // what KillTweens matches

  bool begun = false;
  bool killed = false;
  bool completed = false;
  bool inSequence = false;
  float position = 0;  // seconds since it was made, delay included

  bool Infinite() const { return loops < 0; }
  float LoopCount() const { return loops == 0 ? 1.0f : float(loops); }
  // Total length with the delay; a forever-looping tween counts one loop here.
  float FiniteSpan() const { return delay + duration * (Infinite() ? 1.0f : LoopCount()); }
  bool LinkDead() const { return linked && (!link || link->isDestroying()); }
  void SetLink(GameObject* object) {
    link = Handle<GameObject>(object);
    linked = object != nullptr;
  }

  void SeekTotal(float t);
  // Moves on by dt; true once it has reached its end.
  bool Advance(float dt);
  // Jumps to the end (for a forever-looping tween: the end of its current loop).
  void SeekEnd();

 protected:
  virtual void OnBegin() {}
  virtual void OnLoopStart() {}
  // Shows the state at this time within one loop (0..duration).
  virtual void SeekLocal(float localTime) = 0;
  float Progress(float localTime) const { return duration > 0 ? localTime / duration : 1.0f; }

 private:
  bool Forward(int loop) const { return !yoyo || loop % 2 == 0; }
  int lastLoop_ = -1;
};

inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
inline float LerpValue(float a, float b, float t) { return LerpF(a, b, t); }
inline Color LerpValue(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// A tween of one typed value read from and written to its target.
template <class V>
class ValueTween : public TweenCore {
 public:
  std::function<V()> get;  // empty: from is fixed
  std::function<void(V)> set;
  V from{};
  V to{};

 protected:
  void OnBegin() override {
    if (get) from = get();
  }
  void SeekLocal(float localTime) override {
    if (set) set(LerpValue(from, to, Evaluate(ease, Progress(localTime))));
  }
};

class ShakeTween : public TweenCore {
 public:
  Transform* transform = nullptr;
  float strength = 1;
  int vibrato = 10;
  uint32_t seed = 0;

 protected:
  void OnBegin() override;
  void SeekLocal(float localTime) override;

 private:
  Vec2 origin_;
  std::vector<Vec2> offsets_;
};

class SequenceCore : public TweenCore {
 public:
  struct Item {
    float start = 0;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    bool fired = false;
  };
  void Place(float start, std::shared_ptr<TweenCore> tween, std::function<void()> callback);
  void Shift(float seconds);

  std::vector<Item> items;
  float cursor = 0;     // where the next Append goes
  float lastStart = 0;  // where the last appended item started (for Join)

 protected:
  void OnLoopStart() override;
  void SeekLocal(float localTime) override;
};

}  // namespace engine::detail
