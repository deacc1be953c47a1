#pragma once
// Rewarded ads, in their first, thin form: there is no ads service yet, so no ad is ever
// ready and a request to show one is answered at once as not watched.

#include <functional>

namespace triptych {

class AdWatcher {
 public:
  static AdWatcher& Instance();

  // When the level screen starts.
  void Initialize() { initialized_ = true; }
  bool initialized() const { return initialized_; }
  bool IsReady() const { return false; }
  // `done(true)` when the player watched the whole ad; here always `done(false)`.
  void Show(const std::function<void(bool)>& done) {
    if (done) done(false);
  }

 private:
  bool initialized_ = false;
};

}  // namespace triptych
