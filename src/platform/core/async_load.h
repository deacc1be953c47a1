#pragma once
// AsyncLoad: the handle of a background scene load. The next scene is built hidden at
// the end of a frame while the current one keeps running; progress stops at 0.9 while
// activation is held back, and the swap happens at the end of a frame once it is allowed.

#include <memory>

namespace engine {

namespace detail {
struct AsyncLoadState {
  int index = 0;
  float progress = 0;
  bool done = false;
  bool failed = false;
  bool allowActivation = true;
  bool built = false;
};
}  // namespace detail

class AsyncLoad {
 public:
  AsyncLoad() = default;
  explicit AsyncLoad(std::shared_ptr<detail::AsyncLoadState> s) : state_(std::move(s)) {}

  bool valid() const { return bool(state_); }
  int sceneIndex() const { return state_ ? state_->index : -1; }
  float progress() const { return state_ ? state_->progress : 0.0f; }
  bool isDone() const { return !state_ || state_->done; }
  // The load could not happen (unknown scene, or replaced by another load).
  bool failed() const { return !state_ || state_->failed; }
  bool allowSceneActivation() const { return state_ && state_->allowActivation; }
  void SetAllowSceneActivation(bool allow) {
    if (state_) state_->allowActivation = allow;
  }

 private:
  std::shared_ptr<detail::AsyncLoadState> state_;
};

}  // namespace engine
