// TweenRunner: the typed tween factories, kill by target, and the per-frame pass.

#include "platform/core/tween_runner.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/tween_core.h"

namespace engine {

namespace {

// Makes tweens, mostly as getter and setter closures over a target, and drives them once per
// frame. A factory fills a core and Add stores it in tweens_, which owns it, while the caller gets
// a weak handle. Update advances the entries of that list; tweens placed in a sequence are left to
// that sequence. Killing by target only marks a core, and the end of Update removes what is
// killed, completed or in a sequence.
template <class V>
std::shared_ptr<detail::ValueTween<V>> MakeValue(float duration, const void* target,
                                                 GameObject* link) {
  auto t = std::make_shared<detail::ValueTween<V>>();
  t->duration = std::max(0.0f, duration);
  t->target = target;
  t->SetLink(link);
  return t;
}

// A colour target that is a component lives and dies with its object.
GameObject* OwnerOf(const Colorable* c, const Fillable* f) {
  const Component* comp = c ? dynamic_cast<const Component*>(c) : dynamic_cast<const Component*>(f);
  // A target that is no component gets no link, so its tween must be killed before the target goes
  // away.
  return comp ? &comp->gameObject() : nullptr;
}

}  // namespace

TweenRunner::~TweenRunner() { KillAll(); }

Tween TweenRunner::Add(std::shared_ptr<detail::TweenCore> core) {
  tweens_.push_back(core);
  return Tween(std::move(core));
}

Tween TweenRunner::Move(Transform& target, Vec2 worldTarget, float duration) {
  auto t = MakeValue<Vec2>(duration, &target, &target.gameObject());
  // The closures keep a raw pointer; the link to the object is what stops the tween before they
  // touch a destroyed target.
  Transform* tr = &target;
  t->get = [tr] { return tr->position(); };
  t->set = [tr](Vec2 v) { tr->SetPosition(v); };
  t->to = worldTarget;
  return Add(t);
}

Tween TweenRunner::MoveLocal(Transform& target, Vec2 localTarget, float duration) {
  auto t = MakeValue<Vec2>(duration, &target, &target.gameObject());
  Transform* tr = &target;
  t->get = [tr] { return tr->localPosition; };
  t->set = [tr](Vec2 v) { tr->localPosition = v; };
  t->to = localTarget;
  return Add(t);
}

Tween TweenRunner::Scale(Transform& target, Vec2 scale, float duration) {
  auto t = MakeValue<Vec2>(duration, &target, &target.gameObject());
  Transform* tr = &target;
  t->get = [tr] { return tr->localScale; };
  t->set = [tr](Vec2 v) { tr->localScale = v; };
  t->to = scale;
  return Add(t);
}

Tween TweenRunner::Rotate(Transform& target, float degrees, float duration) {
  auto t = MakeValue<float>(duration, &target, &target.gameObject());
  Transform* tr = &target;
  t->get = [tr] { return tr->localRotation; };
  t->set = [tr](float v) { tr->localRotation = v; };
  // Plain numbers are blended, not the shortest turn: from 350 to 10 goes back through 180.
  t->to = degrees;
  return Add(t);
}

Tween TweenRunner::Shake(Transform& target, float duration, float strength, int vibrato) {
  auto t = std::make_shared<detail::ShakeTween>();
  t->duration = std::max(0.0f, duration);
  t->target = &target;
  t->SetLink(&target.gameObject());
  t->transform = &target;
  t->strength = strength;
  t->vibrato = std::max(1, vibrato);
  t->seed = random_.NextUInt();
  t->ease = Ease::Linear;
  return Add(t);
}

Tween TweenRunner::Float(GameObject& owner, float from, float to, float duration,
                         std::function<void(float)> setter) {
  auto t = MakeValue<float>(duration, &owner, &owner);
  t->from = from;
  t->to = to;
  t->set = std::move(setter);
  return Add(t);
}

Tween TweenRunner::Float(float from, float to, float duration, std::function<void(float)> setter) {
  // Without target and link no KillTweens call finds it; it ends by itself, by its handle or by
  // KillAll.
  auto t = MakeValue<float>(duration, nullptr, nullptr);
  t->from = from;
  t->to = to;
  t->set = std::move(setter);
  return Add(t);
}

Tween TweenRunner::Fade(Colorable& target, float alpha, float duration) {
  auto t = MakeValue<float>(duration, &target, OwnerOf(&target, nullptr));
  Colorable* c = &target;
  t->get = [c] { return c->GetColor().a; };
  // The colour is read again on each step and only alpha replaced, so a change of the other
  // channels meanwhile survives.
  t->set = [c](float a) { c->SetColor(c->GetColor().WithAlpha(a)); };
  t->to = alpha;
  return Add(t);
}

Tween TweenRunner::ColorTo(Colorable& target, Color color, float duration) {
  auto t = MakeValue<Color>(duration, &target, OwnerOf(&target, nullptr));
  Colorable* c = &target;
  t->get = [c] { return c->GetColor(); };
  t->set = [c](Color v) { c->SetColor(v); };
  t->to = color;
  return Add(t);
}

Tween TweenRunner::Fill(Fillable& target, float fill, float duration) {
  auto t = MakeValue<float>(duration, &target, OwnerOf(nullptr, &target));
  Fillable* f = &target;
  t->get = [f] { return f->GetFill(); };
  t->set = [f](float v) { f->SetFill(v); };
  t->to = fill;
  return Add(t);
}

Sequence TweenRunner::NewSequence() {
  // It has no link until its first linked tween is placed. Left empty, it lasts 0 s and completes
  // in the next pass, so fill it before then.
  auto s = std::make_shared<detail::SequenceCore>();
  s->ease = Ease::Linear;
  tweens_.push_back(s);
  return Sequence(s);
}

int TweenRunner::KillWhere(const std::function<bool(const detail::TweenCore&)>& match,
                           bool complete) {
  int killed = 0;
  std::function<void(detail::TweenCore&)> visit = [&](detail::TweenCore& t) {
    if (t.killed || t.completed) return;
    if (match(t)) {
      if (complete && !t.LinkDead()) {
        t.SeekEnd();
        t.completed = true;
        if (t.onComplete) {
          auto cb = t.onComplete;
          cb();
        }
      }
      t.killed = true;
      ++killed;
      // A matching sequence counts as one and takes its children with it; otherwise only the
      // matching children inside it are killed and the rest plays on.
      return;
    }
    if (auto* s = dynamic_cast<detail::SequenceCore*>(&t))
      for (auto& item : s->items)
        if (item.tween) visit(*item.tween);
  };
  // The copy keeps the walk valid and the cores alive while completion callbacks add or remove
  // tweens.
  auto snapshot = tweens_;
  for (auto& t : snapshot)
    if (!t->inSequence) visit(*t);
  return killed;
}

int TweenRunner::KillTweens(const Transform& target, bool complete) {
  return KillTweens(static_cast<const void*>(&target), complete);
}

int TweenRunner::KillTweens(const GameObject& target, bool complete) {
  const void* object = &target;
  const void* transform = &target.transform();
  return KillWhere(
      [&](const detail::TweenCore& t) {
        // The link also catches tweens on the object's components, such as Fade, and sequences
        // bound to it, whatever else those move.
        return t.target == object || t.target == transform || (t.linked && t.link.get() == &target);
      },
      complete);
}

int TweenRunner::KillTweens(const void* target, bool complete) {
  // Sequences and unbound Float tweens have a null target, so null would match them all.
  if (!target) return 0;
  return KillWhere([target](const detail::TweenCore& t) { return t.target == target; }, complete);
}

void TweenRunner::KillAll() {
  for (auto& t : tweens_) t->killed = true;
  // From a callback inside the pass the killed ones are dropped at the end of the pass.
  if (!updating_) tweens_.clear();
}

void TweenRunner::Update(float deltaTime, float unscaledDeltaTime) {
  updating_ = true;
  // Fixed before the walk, so a tween added by a callback waits for the next pass.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    auto t = tweens_[i];  // callbacks may add tweens and reallocate the list
    if (t->killed || t->completed || t->inSequence) continue;
    if (t->LinkDead()) {
      t->killed = true;  // ends quietly: no callback into a dead object
      continue;
    }
    // The setter or a sequence's callback may kill the tween during Advance, and then it must not
    // complete.
    if (t->Advance(t->unscaled ? unscaledDeltaTime : deltaTime) && !t->killed) {
      t->completed = true;
      if (t->onComplete && !t->LinkDead()) {
        auto cb = t->onComplete;
        cb();
      }
    }
  }
  updating_ = false;
  std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& t) {
    return t->killed || t->completed || t->inSequence;
  });
}

}  // namespace engine
