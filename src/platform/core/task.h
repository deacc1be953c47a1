#pragma once
// Task<T>: the coroutine type of routines. A task is lazy: it runs when started as a
// routine (Component::StartRoutine, Engine::StartDetached) or when another task awaits it.
// Inside a task, co_await one of the waits below, another Task (its result comes back), or
// a Future. A killed routine is destroyed at its suspension point, destructors run.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/log.h"

namespace engine {

class Time;
class Component;

namespace detail {

// What a suspended routine waits for; checked by the scheduler once per frame.
struct WaitState {
  enum class Kind { NextFrame, GameTime, RealTime, Predicate };
  Kind kind = Kind::NextFrame;
  double until = 0;
  int64_t frame = 0;
  const std::function<bool()>* predicate = nullptr;
  bool expect = true;
};

// One running routine: the outermost coroutine frame (owned) and the innermost one that
// is suspended and will be resumed next.
struct RoutineState {
  std::coroutine_handle<> root;
  std::coroutine_handle<> resume;
  WaitState wait;
  const Time* time = nullptr;
  Component* owner = nullptr;
  bool running = false;
  bool killed = false;
  bool finished = false;
};

// Fills the wait of the routine a coroutine belongs to (defined with the scheduler).
void SetWait(RoutineState* routine, std::coroutine_handle<> h, WaitState::Kind kind, double seconds,
             const std::function<bool()>* predicate = nullptr, bool expect = true);

struct TaskPromiseBase {
  RoutineState* routine = nullptr;
  std::coroutine_handle<> continuation;
  std::exception_ptr error;

  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      auto next = h.promise().continuation;
      return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }
};

template <class T>
struct TaskPromise;

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (h_) h_.destroy();
  }

  bool valid() const { return bool(h_); }
  bool done() const { return !h_ || h_.done(); }

  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().continuation = parent;
      child.promise().routine = parent.promise().routine;
      return child;
    }
    T await_resume() {
      if (!child) {
        if constexpr (std::is_void_v<T>) {
          return;
        } else {
          return T{};
        }
      }
      if (child.promise().error) std::rethrow_exception(child.promise().error);
      if constexpr (!std::is_void_v<T>) return std::move(*child.promise().value);
    }
  };
  Awaiter operator co_await() & noexcept { return Awaiter{h_}; }
  Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

  // Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

namespace detail {

template <class T>
struct TaskPromise : TaskPromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise>::from_promise(*this));
  }
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  Task<void> get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise>::from_promise(*this));
  }
  void return_void() {}
};

// Base of the simple waits: suspend, let the scheduler check, resume.
struct TimedWait {
  WaitState::Kind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    SetWait(h.promise().routine, h, kind, seconds);
  }
  void await_resume() const noexcept {}
};

struct PredicateWait {
  std::function<bool()> predicate;
  bool expect;
  bool await_ready() const { return !predicate || predicate() == expect; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    SetWait(h.promise().routine, h, WaitState::Kind::Predicate, 0, &predicate, expect);
  }
  void await_resume() const noexcept {}
};

}  // namespace detail

// Waits this many seconds of game time (scaled; stops while the time scale is 0). Resumes
// in the first frame at or after the moment, never in the frame it was awaited.
struct WaitForSeconds : detail::TimedWait {
  explicit WaitForSeconds(float s) : TimedWait{detail::WaitState::Kind::GameTime, s} {}
};

// Waits this many seconds of real time (unaffected by the time scale or the delta clamp).
struct WaitForSecondsRealtime : detail::TimedWait {
  explicit WaitForSecondsRealtime(float s) : TimedWait{detail::WaitState::Kind::RealTime, s} {}
};

// A real-time delay in milliseconds, continued on the main thread.
struct Delay : detail::TimedWait {
  explicit Delay(int ms) : TimedWait{detail::WaitState::Kind::RealTime, ms / 1000.0} {}
};

// Resumes in the next frame.
struct NextFrame : detail::TimedWait {
  NextFrame() : TimedWait{detail::WaitState::Kind::NextFrame, 0} {}
};

// Resumes once the predicate is true (checked now, then once per frame).
struct WaitUntil : detail::PredicateWait {
  explicit WaitUntil(std::function<bool()> p) : PredicateWait{std::move(p), true} {}
};

// Resumes once the predicate is false (checked now, then once per frame).
struct WaitWhile : detail::PredicateWait {
  explicit WaitWhile(std::function<bool()> p) : PredicateWait{std::move(p), false} {}
};

// ---- Promise / Future: a result that a service hands back later on the main thread ----

namespace detail {
template <class T>
struct SharedResult {
  std::optional<T> value;
  bool broken = false;
  bool ready() const { return value.has_value() || broken; }
};
}  // namespace detail

template <class T>
class Future {
 public:
  Future() = default;
  explicit Future(std::shared_ptr<detail::SharedResult<T>> s) : state_(std::move(s)) {}
  // An already-completed future.
  static Future Ready(T value) {
    auto s = std::make_shared<detail::SharedResult<T>>();
    s->value.emplace(std::move(value));
    return Future(std::move(s));
  }

  bool valid() const { return bool(state_); }
  bool isReady() const { return !state_ || state_->ready(); }
  // The value, or a default one when the promise was dropped without a value.
  T Get() const {
    if (state_ && state_->value) return *state_->value;
    return T{};
  }

  struct Awaiter {
    std::shared_ptr<detail::SharedResult<T>> state;
    std::function<bool()> ready;
    bool await_ready() const { return !state || state->ready(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      auto s = state;
      ready = [s] { return s->ready(); };
      detail::SetWait(h.promise().routine, h, detail::WaitState::Kind::Predicate, 0, &ready, true);
    }
    T await_resume() const {
      if (state && state->value) return *state->value;
      log::Warning("an awaited result was abandoned; continuing with a default value");
      return T{};
    }
  };
  Awaiter operator co_await() const { return Awaiter{state_, {}}; }

 private:
  std::shared_ptr<detail::SharedResult<T>> state_;
};

// The producing side. Dropping a promise without a value completes its futures with a
// default value (and a warning), so nothing waits forever.
template <class T>
class Promise {
 public:
  Promise() : state_(std::make_shared<detail::SharedResult<T>>()) {}
  Promise(Promise&&) noexcept = default;
  Promise& operator=(Promise&& o) noexcept {
    if (this != &o) {
      Abandon();
      state_ = std::move(o.state_);
    }
    return *this;
  }
  Promise(const Promise&) = delete;
  Promise& operator=(const Promise&) = delete;
  ~Promise() { Abandon(); }

  Future<T> GetFuture() const { return Future<T>(state_); }
  // Only the first value counts.
  void SetValue(T value) {
    if (state_ && !state_->ready()) state_->value.emplace(std::move(value));
  }
  bool isSet() const { return state_ && state_->ready(); }

 private:
  void Abandon() {
    if (state_ && !state_->ready()) state_->broken = true;
  }
  std::shared_ptr<detail::SharedResult<T>> state_;
};

}  // namespace engine
