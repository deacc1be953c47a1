// Tween timing (delay, loops, yoyo), the shake and sequence kinds, and the handles.

#include "platform/core/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/tween_core.h"

namespace engine {

namespace detail {

// Turns one running time into the state a tween should show, and builds timelines out of other
// tweens. Advance and SeekEnd set position and hand it to SeekTotal, which splits it into delay,
// loop and time within the loop and passes the last to the kind's SeekLocal. A sequence's
// SeekLocal drives its children through SeekTotal again, so sequences can nest. Handles hold the
// core weakly, and their calls do nothing once it is gone.
void TweenCore::SeekTotal(float t) {
  if (t < delay) return;
  if (!begun) {
    begun = true;
    OnBegin();
  }
  float p = t - delay;
  int loop = 0;
  float frac = 0;
  if (duration > 0) {
    loop = int(std::floor(p / duration));
    // At the very end floor gives one loop too many: with 2 loops of 1 s, p = 2 gives loop 2,
    // which becomes loop 1 at its full duration, so the tween rests on its last state.
    if (!Infinite() && loop >= int(LoopCount())) {
      loop = int(LoopCount()) - 1;
      frac = duration;
    } else {
      frac = p - float(loop) * duration;
    }
  }
  if (loop != lastLoop_) {
    // Finish the loop we jumped out of, so its end state (and a sequence's callbacks) is
    // not skipped when a long frame crosses the boundary.
    if (lastLoop_ >= 0) SeekLocal(Forward(lastLoop_) ? duration : 0);
    lastLoop_ = loop;
    if (loop > 0) OnLoopStart();
  }
  SeekLocal(Forward(loop) ? frac : duration - frac);
}

bool TweenCore::Advance(float dt) {
  position += dt;
  SeekTotal(position);
  return !Infinite() && position >= FiniteSpan();
}

void TweenCore::SeekEnd() {
  if (Infinite()) {
    float loopStart =
        delay + duration * std::floor(std::max(0.0f, position - delay) / std::max(duration, 1e-6f));
    position = loopStart + duration;
  } else {
    position = FiniteSpan();
  }
  SeekTotal(position);
}

void ShakeTween::OnBegin() {
  origin_ = transform->localPosition;
  Random random(seed);
  // 0.5 s at vibrato 10 gives 5 steps: zero, four random offsets fading by 0.8, 0.6, 0.4 and 0.2,
  // then zero again. The zeros at both ends make the shake start and stop at origin_.
  int points = std::max(2, int(std::lround(duration * float(vibrato))));
  offsets_.clear();
  offsets_.push_back({});
  for (int i = 1; i < points; ++i) {
    float fade = 1.0f - float(i) / float(points);
    float angle = random.Range(0.0f, 360.0f);
    offsets_.push_back(Vec2{strength * fade, 0}.Rotated(angle));
  }
  offsets_.push_back({});
}

void ShakeTween::SeekLocal(float localTime) {
  float k = Clamp01(Progress(localTime)) * float(offsets_.size() - 1);
  size_t i = std::min(size_t(k), offsets_.size() - 2);
  Vec2 offset = Vec2::Lerp(offsets_[i], offsets_[i + 1], k - float(i));
  transform->localPosition = origin_ + offset;
}

void SequenceCore::Place(float start, std::shared_ptr<TweenCore> tween,
                         std::function<void()> callback) {
  Item item;
  item.start = std::max(0.0f, start);
  float end = item.start;
  if (tween) {
    // Makes the runner skip and drop the tween; from then on the item's pointer keeps it alive.
    tween->inSequence = true;
    end += tween->FiniteSpan();
    if (!linked && tween->linked) {
      link = tween->link;
      linked = true;
    }
  }
  item.tween = std::move(tween);
  item.callback = std::move(callback);
  // upper_bound puts an item behind those with the same start, so equal times run in the order
  // they were placed.
  auto at = std::upper_bound(items.begin(), items.end(), item.start,
                             [](float s, const Item& it) { return s < it.start; });
  items.insert(at, std::move(item));
  duration = std::max(duration, end);
}

void SequenceCore::Shift(float seconds) {
  for (auto& item : items) item.start += seconds;
  cursor += seconds;
  lastStart += seconds;
  duration += seconds;
}

void SequenceCore::OnLoopStart() {
  for (auto& item : items) {
    item.fired = false;
    if (item.tween) item.tween->completed = false;
  }
}

void SequenceCore::SeekLocal(float localTime) {
  Ease e = ease == Ease::Default ? Ease::Linear : ease;
  float t = duration > 0 ? Evaluate(e, localTime / duration) * duration : localTime;
  for (size_t i = 0; i < items.size() && !killed; ++i) {
    Item& item = items[i];
    if (item.callback) {
      if (!item.fired && t >= item.start) {
        item.fired = true;
        auto cb = item.callback;  // the callback may kill and clear this sequence
        cb();
      }
      continue;
    }
    TweenCore& tw = *item.tween;
    if (tw.killed) continue;
    if (tw.LinkDead()) {
      tw.killed = true;
      continue;
    }
    float local = t - item.start;
    // A child not yet reached must not begin, or it would read its start value too early. One that
    // has begun is still driven, so a backward pass can return it to its start.
    if (local < 0 && !tw.begun) continue;
    float span = tw.FiniteSpan();
    tw.position = std::clamp(local, 0.0f, span);
    tw.SeekTotal(tw.position);
    if (local >= span && !tw.completed) {
      // Set before the callback, so a Kill from inside it does nothing. OnLoopStart clears it,
      // which lets the callback run again in the next loop.
      tw.completed = true;
      if (tw.onComplete) {
        auto cb = tw.onComplete;
        cb();
      }
    }
  }
}

}  // namespace detail

// ---- handles ----

bool Tween::isActive() const {
  auto c = core();
  return c && !c->killed && !c->completed;
}

void Tween::Kill(bool complete) {
  auto c = core();
  if (!c || c->killed || c->completed) return;
  if (complete && !c->LinkDead()) {
    c->SeekEnd();
    c->completed = true;
    if (c->onComplete) {
      auto cb = c->onComplete;
      cb();
    }
  }
  c->killed = true;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto c = core()) c->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto c = core()) c->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto c = core()) c->ease = ease;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (auto c = core()) c->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetLoops(int loops, bool yoyo) {
  if (auto c = core()) {
    // 0 counts as one loop. With yoyo an even count ends where it began: of 2 loops the second
    // runs backwards.
    c->loops = loops;
    c->yoyo = yoyo;
  }
  return *this;
}

Tween& Tween::SetLink(GameObject& object) {
  if (auto c = core()) c->SetLink(&object);
  return *this;
}

float Tween::duration() const {
  auto c = core();
  return c ? c->duration : 0.0f;
}

float Tween::elapsed() const {
  auto c = core();
  return c ? std::max(0.0f, c->position - c->delay) : 0.0f;
}

namespace {
std::shared_ptr<detail::SequenceCore> AsSequence(const std::shared_ptr<detail::TweenCore>& c) {
  return std::dynamic_pointer_cast<detail::SequenceCore>(c);
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
  auto s = AsSequence(core());
  auto child = tween.core();
  // A tween that has ended may have no core left and then adds no time; a sequence inside itself
  // would recurse without end.
  if (!s || !child || child == s) return *this;
  s->lastStart = s->cursor;
  // The span is read now, so set the child's delay and loops before appending it. Appending 0.5 s
  // and then 0.3 s gives starts 0 and 0.5 and leaves the cursor at 0.8.
  s->cursor += child->FiniteSpan();
  s->Place(s->lastStart, child, nullptr);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  auto s = AsSequence(core());
  auto child = tween.core();
  if (!s || !child || child == s) return *this;
  s->cursor = std::max(s->cursor, s->lastStart + child->FiniteSpan());
  s->Place(s->lastStart, child, nullptr);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  auto s = AsSequence(core());
  auto child = tween.core();
  if (!s || !child || child == s) return *this;
  s->Place(atSeconds, child, nullptr);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto s = AsSequence(core())) {
    s->cursor += std::max(0.0f, seconds);
    s->lastStart = s->cursor;
    s->duration = std::max(s->duration, s->cursor);
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto s = AsSequence(core())) s->Shift(std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // An empty callback is refused because SeekLocal takes an item without one for a tween and
  // dereferences it. The cursor stays, so the next Append starts at the same time, behind the
  // callback.
  if (auto s = AsSequence(core()); s && callback) s->Place(s->cursor, nullptr, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (auto s = AsSequence(core()); s && callback) s->Place(atSeconds, nullptr, std::move(callback));
  return *this;
}

}  // namespace engine
