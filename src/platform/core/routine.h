#pragma once
// Routine: a weak handle to a running routine, returned by StartRoutine so it can be
// stopped. Copies refer to the same routine.

#include <memory>

#include "platform/core/task.h"

namespace engine {

class Routine {
 public:
  Routine() = default;
  bool isRunning() const {
    auto s = state_.lock();
    return s && !s->killed && !s->finished;
  }
  void Reset() { state_.reset(); }

 private:
  friend class RoutineScheduler;
  friend class Component;
  explicit Routine(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  std::weak_ptr<detail::RoutineState> state_;
};

}  // namespace engine
