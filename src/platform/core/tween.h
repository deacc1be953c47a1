#pragma once
// Tween and Sequence: handles to running tweens, made by the TweenRunner
// (engine.tweens()). Setters chain and may be called until the tween first updates:
//   engine().tweens().Scale(transform(), {1, 1}, 0.3f).SetEase(Ease::OutBack).SetUpdate(true);
// A tween bound to an object (its target's object, or SetLink) ends quietly, without its
// callback, when that object is destroyed.

#include <functional>
#include <memory>

#include "platform/core/ease.h"

namespace engine {

class GameObject;

namespace detail {
class TweenCore;
}

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Running (or waiting for its delay); false once completed or killed.
  bool isActive() const;
  // Stops it. With complete, jumps to the end and runs its completion callback first.
  void Kill(bool complete = false);
  // Jumps to the end and completes.
  void Complete() { Kill(true); }

  Tween& OnComplete(std::function<void()> callback);
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // true: runs on unscaled time (keeps going while the time scale is 0).
  Tween& SetUpdate(bool unscaled);
  // loops < 0 repeats forever; yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, bool yoyo = false);
  // Ends quietly when this object is destroyed.
  Tween& SetLink(GameObject& object);
  // Seconds of one loop, without the delay.
  float duration() const;
  // Seconds played since it began (after the delay).
  float elapsed() const;

  std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }
  bool operator==(const Tween& o) const { return core() == o.core(); }

 protected:
  std::weak_ptr<detail::TweenCore> core_;
};

// A sequence is a timeline: Append places a tween after everything so far, Join runs it
// beside the last appended one, Insert places it at a given time. Time left over when a
// step ends in the middle of a frame goes on into the next step, so chains do not drift.
// Tweens placed in a sequence are driven by it only. A sequence without a link is bound
// to the object of its first tween.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
};

}  // namespace engine
