#pragma once
// Runs routines: starts a task at once up to its first wait, then resumes each routine
// once per frame when its wait is over. Routines of a component are stopped by the
// component (disabled, deactivated, destroyed); detached ones run until done.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/task.h"

namespace engine {

class Time;
class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  Routine Start(Task<> task, Component* owner = nullptr);
  void Stop(Routine& routine);
  // The frame's resume pass. Routines whose owner is being destroyed are skipped.
  void ResumeAll();
  void StopAll();
  size_t count() const { return routines_.size(); }

 private:
  friend class Component;
  void Kill(const std::shared_ptr<detail::RoutineState>& state);
  void Resume(detail::RoutineState& state);
  const Time& time_;
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

}  // namespace engine
