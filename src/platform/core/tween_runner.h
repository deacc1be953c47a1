#pragma once
// TweenRunner: makes and drives the tweens (engine.tweens()). Typed tweens of position,
// scale, rotation, shake, colour, alpha and fill, plus Float for anything else. A tween
// begins (reads its start value) after its delay, in the tween phase of a frame.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/colorable.h"
#include "platform/core/fillable.h"
#include "platform/core/math.h"
#include "platform/core/tween.h"

namespace engine {

class Transform;
class GameObject;
class Random;

class TweenRunner {
 public:
  explicit TweenRunner(Random& random) : random_(random) {}
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  Tween Move(Transform& target, Vec2 worldTarget, float duration);
  Tween MoveLocal(Transform& target, Vec2 localTarget, float duration);
  Tween Scale(Transform& target, Vec2 scale, float duration);
  Tween Scale(Transform& target, float uniform, float duration) {
    return Scale(target, Vec2{uniform, uniform}, duration);
  }
  Tween Rotate(Transform& target, float degrees, float duration);
  // Shakes the local position around where it was, fading out, and puts it back at the end.
  // vibrato: direction changes per second.
  Tween Shake(Transform& target, float duration, float strength = 1, int vibrato = 10);
  // Any value: the setter gets from..to; bound to owner.
  Tween Float(GameObject& owner, float from, float to, float duration,
              std::function<void(float)> setter);
  // Not bound to any object: the caller guarantees the setter stays valid.
  Tween Float(float from, float to, float duration, std::function<void(float)> setter);
  // Colour targets that are components are bound to their object.
  Tween Fade(Colorable& target, float alpha, float duration);
  Tween ColorTo(Colorable& target, Color color, float duration);
  Tween Fill(Fillable& target, float fill, float duration);
  Sequence NewSequence();

  // Kill every tween on this target (tweens of the transform, or bound to the object).
  int KillTweens(const Transform& target, bool complete = false);
  int KillTweens(const GameObject& target, bool complete = false);
  int KillTweens(const void* target, bool complete = false);
  void KillAll();

  // The frame's tween pass.
  void Update(float deltaTime, float unscaledDeltaTime);
  size_t count() const { return tweens_.size(); }

 private:
  Tween Add(std::shared_ptr<detail::TweenCore> core);
  int KillWhere(const std::function<bool(const detail::TweenCore&)>& match, bool complete);

  Random& random_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  bool updating_ = false;  // the pass walks tweens_: only mark, never shrink it
};

}  // namespace engine
