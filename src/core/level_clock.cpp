// The level screen's timeline of delayed steps.

#include "core/level_clock.h"

#include <algorithm>
#include <string>

#include "platform/log.h"

namespace triptych {

namespace {
// An empty guard (no owner at all) means the step always runs.
bool Guarded(const std::weak_ptr<void>& guard) {
  // expired() is true both for a guard that was never given and for one whose owner has died.
  // Ownership order tells them apart: a guard that never had an owner is equivalent to an empty
  // one in both directions, while a dead one still differs.
  const std::weak_ptr<void> none;
  return guard.owner_before(none) || none.owner_before(guard);
}
}  // namespace

// Resume steps hold bare handles and own no coroutine frame, so clearing them frees no routine;
// the waiting frames are destroyed one by one here.
LevelClock::~LevelClock() {
  pending_.clear();
  for (Routine& r : routines_) r.handle.destroy();
}

void LevelClock::After(double seconds, TimeKind kind, Step step, std::weak_ptr<void> guard) {
  const int k = kind == TimeKind::Game ? 0 : 1;
  // Worked out before the guard is moved into the entry: a moved-from weak_ptr is empty and would
  // make the step look unguarded.
  const bool guarded = Guarded(guard);
  pending_.push_back({now_[k] + std::max(0.0, seconds), kind, ++order_, std::move(step),
                      std::move(guard), guarded});
}

// The earliest due step of either timeline, measured by how far into this advance it lies.
bool LevelClock::PopDue(double gameLimit, double realLimit, Entry& out) {
  auto best = pending_.end();
  double bestFraction = 2;
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    const bool game = it->kind == TimeKind::Game;
    const double limit = game ? gameLimit : realLimit;
    if (it->due > limit) continue;
    const double start = game ? now_[0] : now_[1];
    const double span = limit - start;
    // The two timelines may advance by different amounts, so steps are compared by share of the
    // span rather than by seconds. From 0, with limits of 0.5 game and 1.0 real, a game step due
    // at 0.25 lies at 0.5 and a real step due at 0.4 lies at 0.4, so the real step fires first. A
    // timeline that stands still gives 0.
    const double fraction = span > 0 ? std::max(0.0, it->due - start) / span : 0;
    if (best == pending_.end() || fraction < bestFraction ||
        (fraction == bestFraction && it->order < best->order)) {
      best = it;
      bestFraction = fraction;
    }
  }
  if (best == pending_.end()) return false;
  // Taken out of the list before it runs, because the step may schedule others and so reallocate
  // the vector.
  out = std::move(*best);
  pending_.erase(best);
  return true;
}

void LevelClock::Advance(double gameSeconds, double realSeconds) {
  const double gameLimit = now_[0] + std::max(0.0, gameSeconds);
  const double realLimit = now_[1] + std::max(0.0, realSeconds);
  Entry next;
  while (PopDue(gameLimit, realLimit, next)) {
    if (next.kind == TimeKind::Game) {
      // The step sees its own due time as now, so chained delays don't stretch to the frame's end.
      // In an advance to 0.50, a step due at 0.46 that schedules another 0.02 later gets it at
      // 0.48, still within this call.
      now_[0] = std::max(now_[0], next.due);
    } else {
      now_[1] = std::max(now_[1], next.due);
    }
    if (next.guarded && next.guard.expired()) continue;
    next.step();
  }
  now_[0] = gameLimit;
  now_[1] = realLimit;
}

void LevelClock::Start(LevelRoutine routine, std::weak_ptr<void> guard) {
  LevelRoutine::Handle h = routine.Release();
  if (!h) return;
  const bool guarded = Guarded(guard);
  // Registered before the first run: the resume step looks the routine up in this list, and a
  // routine that finishes at once is removed from it by End.
  routines_.push_back({h, std::move(guard), guarded});
  Run(h);
}

// The routine waits: its next step resumes it, unless its guard's owner is gone by then.
void LevelClock::Resume(std::coroutine_handle<> waiting, double seconds, TimeKind kind) {
  auto h = LevelRoutine::Handle::from_address(waiting.address());
  After(seconds, kind, [this, h] {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [h](const Routine& r) { return r.handle == h; });
    if (it == routines_.end()) return;
    if (it->guarded && it->guard.expired()) {
      End(h);
      return;
    }
    Run(h);
  });
}

void LevelClock::Run(LevelRoutine::Handle h) {
  h.resume();
  // Not done means it is suspended in a wait, and the step queued by Resume will carry it on.
  if (!h.done()) return;
  if (auto error = h.promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      engine::log::Warning(std::string("level routine ended by an error: ") + e.what());
    } catch (...) {
      engine::log::Warning("level routine ended by an error");
    }
  }
  End(h);
}

void LevelClock::End(LevelRoutine::Handle h) {
  std::erase_if(routines_, [h](const Routine& r) { return r.handle == h; });
  // The final suspend keeps a finished frame alive, so it has to be destroyed by hand; the handle
  // must not be used after this.
  h.destroy();
}

}  // namespace triptych
