#pragma once
// Rewarded ads. There is no ad network in this build: the main screen installs a stand-in
// presenter (a countdown panel the player watches or closes); without one a request is
// answered at once as not watched.

#include <functional>

namespace triptych {

class AdWatcher {
 public:
  static AdWatcher& Instance();

  // When the level screen starts.
  void Initialize() { initialized_ = true; }
  bool initialized() const { return initialized_; }
  bool IsReady() const { return static_cast<bool>(presenter_); }
  // `done(true)` when the player watched the whole ad.
  void Show(std::function<void(bool)> done) {
    if (presenter_) {
      presenter_(std::move(done));
    } else if (done) {
      done(false);
    }
  }
  using Presenter = std::function<void(std::function<void(bool)>)>;
  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

 private:
  Presenter presenter_;
  bool initialized_ = false;
};

}  // namespace triptych
