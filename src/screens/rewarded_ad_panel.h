#pragma once
// The rewarded ad as this build shows it: there is no ad network, so an honest panel stands
// in. It counts down a few seconds; watched to the end it answers "watched", closed
// earlier it answers "not watched", as a real ad would.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace triptych {

class RewardedAdPanel : public engine::Component {
 public:
  static constexpr int SECONDS = 5;

  engine::Handle<engine::GameObject> panel;  // shown while the ad runs; this object stays on
  engine::Handle<engine::Text> countdownText;

  void Awake() override;
  void OnDestroy() override;

  void Show(std::function<void(bool)> done);
  // The close cross: the ad ends unwatched.
  void CloseEarly();
  bool showing() const { return static_cast<bool>(done_); }

 private:
  engine::Task<> Countdown();
  void Finish(bool watched);

  std::function<void(bool)> done_;
};

}  // namespace triptych
