// Component lifecycle bookkeeping and its routines.

#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/log.h"

namespace engine {

// Keeps lifecycle callbacks in step with a component's state. RefreshActivation compares
// ShouldBeLive with live_ and calls OnEnable or OnDisable only on a change, while flags let Awake,
// Start and OnDestroy run at most once each. Routines run in the engine's scheduler and are known
// here by weak pointers; they are stopped when the component stops being live.
Component::~Component() {
  // Normally already stopped on disable. Anything left is marked so the scheduler frees it
  // without resuming it again.
  for (auto& w : routines_)
    if (auto s = w.lock()) {
      s->killed = true;
      s->owner = nullptr;
    }
}

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->scene().engine(); }
Time& Component::time() const { return engine().time(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshActivation();
}

bool Component::ShouldBeLive() const {
  return awake_ && enabled_ && !destroyed_ && gameObject_->activeInHierarchy() &&
         gameObject_->scene().isLoaded();
}

void Component::RefreshActivation() {
  bool should = ShouldBeLive();
  if (should == live_) return;
  // Set before the callbacks, so an OnEnable that disables its own component is seen as a change
  // and gets its OnDisable.
  live_ = should;
  if (should) {
    if (!started_) gameObject_->scene().manager().NoteStartNeeded();
    OnEnable();
  } else {
    StopAllRoutines();
    OnDisable();
  }
}

void Component::CallAwake() {
  if (awake_ || destroyed_) return;
  awake_ = true;
  Awake();
}

void Component::CallStart() {
  // A component that is not live keeps started_ false, so its Start can still come later.
  if (started_ || !live_) return;
  started_ = true;
  Start();
}

void Component::CallDestroy() {
  if (!awake_ || destroyCalled_) return;
  destroyCalled_ = true;
  OnDestroy();
}

Routine Component::StartRoutine(Task<> task) {
  if (!live_ && !ShouldBeLive()) {  // ShouldBeLive covers Awake, before OnEnable ran
    log::Warning("a routine was not started: '" + gameObject_->name +
                 "' is not active and enabled");
    return {};
  }
  // Drops ended routines first, so the list does not grow with every start.
  std::erase_if(routines_, [](const std::weak_ptr<detail::RoutineState>& w) {
    auto s = w.lock();
    return !s || s->finished || s->killed;
  });
  return engine().routines().Start(std::move(task), this);
}

void Component::StopRoutine(Routine& routine) { engine().routines().Stop(routine); }

void Component::StopAllRoutines() {
  // Moved out before the walk, so nothing that touches routines_ during a kill can upset the loop.
  auto owned = std::move(routines_);
  routines_.clear();
  if (owned.empty()) return;
  RoutineScheduler& scheduler = engine().routines();
  for (auto& w : owned)
    if (auto s = w.lock()) scheduler.Kill(s);
}

}  // namespace engine
