#pragma once
// The timeline of one level screen: delayed steps in game time (they stop while the time
// scale is 0) and in real time. The screen advances it every frame; tests, the solver and
// the bot advance it by hand, without an engine. Steps scheduled with a guard are dropped
// once the guard's owner is gone, so a tile or a tray that disappears takes its pending
// steps with it.
//
// A rule of several steps reads top-down as a routine on the clock:
//   LevelRoutine Lower::RemoveUniq(...) { co_await clock.Wait(0.46, TimeKind::Game); ... }
//   clock.Start(RemoveUniq(group), life_);
// The clock owns started routines: one whose guard's owner is gone, or that is still
// waiting when the clock goes, is destroyed at its wait, its destructors run.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace triptych {

enum class TimeKind { Game, Real };

// The coroutine type of a routine on a LevelClock; it starts when the clock is given it.
class [[nodiscard]] LevelRoutine {
 public:
  struct promise_type {
    LevelRoutine get_return_object() {
      return LevelRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  LevelRoutine(LevelRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  LevelRoutine& operator=(LevelRoutine&&) = delete;
  ~LevelRoutine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit LevelRoutine(Handle h) : handle_(h) {}
  Handle handle_;
};

class LevelClock {
 public:
  using Step = std::function<void()>;

  LevelClock() = default;
  ~LevelClock();
  LevelClock(const LevelClock&) = delete;
  LevelClock& operator=(const LevelClock&) = delete;

  void After(double seconds, TimeKind kind, Step step, std::weak_ptr<void> guard = {});
  void After(double seconds, Step step) { After(seconds, TimeKind::Game, std::move(step)); }

  // Moves both timelines on; steps fire in time order, ties in scheduling order. Steps
  // scheduled while advancing fire in the same call when their time has come.
  void Advance(double gameSeconds, double realSeconds);
  void Advance(double seconds) { Advance(seconds, seconds); }

  // Runs the routine up to its first wait. With a guard it ends, unfinished, once the
  // guard's owner is gone. A routine that throws is ended with a warning in the log.
  void Start(LevelRoutine routine, std::weak_ptr<void> guard = {});
  std::size_t Routines() const { return routines_.size(); }

  // co_await clock.Wait(seconds, kind) inside a routine started on this clock.
  struct WaitAwaiter {
    LevelClock& clock;
    double seconds;
    TimeKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { clock.Resume(h, seconds, kind); }
    void await_resume() const noexcept {}
  };
  WaitAwaiter Wait(double seconds, TimeKind kind = TimeKind::Game) {
    return {*this, seconds, kind};
  }

  double GameNow() const { return now_[0]; }
  double RealNow() const { return now_[1]; }
  std::size_t Pending() const { return pending_.size(); }
  void CancelAll() { pending_.clear(); }

 private:
  struct Entry {
    double due;
    TimeKind kind;
    std::uint64_t order;
    Step step;
    std::weak_ptr<void> guard;
    bool guarded;
  };
  struct Routine {
    LevelRoutine::Handle handle;
    std::weak_ptr<void> guard;
    bool guarded;
  };
  bool PopDue(double gameLimit, double realLimit, Entry& out);
  void Resume(std::coroutine_handle<> h, double seconds, TimeKind kind);
  void Run(LevelRoutine::Handle h);
  void End(LevelRoutine::Handle h);

  std::vector<Entry> pending_;
  std::vector<Routine> routines_;
  double now_[2] = {0, 0};
  std::uint64_t order_ = 0;
};

}  // namespace triptych
