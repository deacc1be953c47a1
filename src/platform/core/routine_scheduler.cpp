// The routine scheduler: start, per-frame resume, kill.

#include "platform/core/routine_scheduler.h"

#include <exception>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/log.h"

namespace engine {

namespace detail {

void SetWait(RoutineState* routine, std::coroutine_handle<> h, WaitState::Kind kind, double seconds,
             const std::function<bool()>* predicate, bool expect) {
  if (!routine) return;  // a task awaited outside any routine never resumes
  routine->resume = h;
  WaitState& w = routine->wait;
  w.kind = kind;
  w.frame = routine->time->frameCount();
  w.predicate = predicate;
  w.expect = expect;
  switch (kind) {
    case WaitState::Kind::GameTime:
      w.until = routine->time->time() + seconds;
      break;
    case WaitState::Kind::RealTime:
      w.until = routine->time->realtimeSinceStartup() + seconds;
      break;
    default:
      w.until = 0;
  }
}

}  // namespace detail

namespace {

// A tiny tolerance so a wait of exactly n frames' worth of time is not a frame late
// because of rounding in the summed deltas.
constexpr double kTimeEpsilon = 1e-6;

bool WaitIsOver(const detail::WaitState& w, const Time& time) {
  using Kind = detail::WaitState::Kind;
  bool laterFrame = time.frameCount() > w.frame;
  switch (w.kind) {
    case Kind::NextFrame:
      return laterFrame;
    case Kind::GameTime:
      return laterFrame && time.time() + kTimeEpsilon >= w.until;
    case Kind::RealTime:
      return laterFrame && time.realtimeSinceStartup() + kTimeEpsilon >= w.until;
    case Kind::Predicate:
      return !w.predicate || !*w.predicate || (*w.predicate)() == w.expect;
  }
  return true;
}

void DestroyFrame(detail::RoutineState& s) {
  if (s.root) {
    auto root = s.root;
    s.root = {};
    s.resume = {};
    root.destroy();
  }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { StopAll(); }

Routine RoutineScheduler::Start(Task<> task, Component* owner) {
  if (!task.valid()) return {};
  auto state = std::make_shared<detail::RoutineState>();
  auto handle = task.Release();
  handle.promise().routine = state.get();
  state->root = handle;
  state->resume = handle;
  state->time = &time_;
  state->owner = owner;
  routines_.push_back(state);
  // Known to its owner before it first runs, so it can stop itself by disabling the owner.
  if (owner) owner->routines_.push_back(state);
  Resume(*state);
  return Routine(state);
}

void RoutineScheduler::Resume(detail::RoutineState& s) {
  s.running = true;
  s.resume.resume();
  s.running = false;
  auto root = std::coroutine_handle<detail::TaskPromise<void>>::from_address(s.root.address());
  if (root.done()) {
    if (root.promise().error) {
      try {
        std::rethrow_exception(root.promise().error);
      } catch (const std::exception& e) {
        log::Error(std::string("a routine ended with an error: ") + e.what());
      } catch (...) {
        log::Error("a routine ended with an unknown error");
      }
    }
    s.finished = true;
    DestroyFrame(s);
  } else if (s.killed) {
    DestroyFrame(s);
  }
}

void RoutineScheduler::Kill(const std::shared_ptr<detail::RoutineState>& s) {
  if (s->killed || s->finished) return;
  s->killed = true;
  if (!s->running) DestroyFrame(*s);
}

void RoutineScheduler::Stop(Routine& routine) {
  if (auto s = routine.state_.lock()) Kill(s);
  routine.Reset();
}

void RoutineScheduler::ResumeAll() {
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto s = routines_[i];  // keep it alive through its own resume
    if (s->killed || s->finished || s->running || !s->root) continue;
    if (s->owner && s->owner->gameObject().isDestroying()) continue;
    if (WaitIsOver(s->wait, time_)) Resume(*s);
  }
  // Frames of routines killed while they ran are freed here; freeing may start others.
  for (size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (s->killed && !s->running) DestroyFrame(*s);
  }
  std::erase_if(routines_, [](const std::shared_ptr<detail::RoutineState>& s) {
    return (s->killed || s->finished) && !s->running;
  });
}

void RoutineScheduler::StopAll() {
  // Destroying a frame may start or stop other routines; loop until the list is empty.
  for (int round = 0; round < 16 && !routines_.empty(); ++round) {
    auto all = std::move(routines_);
    routines_.clear();
    for (auto& s : all) {
      s->killed = true;
      if (!s->running) DestroyFrame(*s);
    }
  }
}

}  // namespace engine
