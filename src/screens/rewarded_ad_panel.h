#pragma once
// The rewarded ad as this build shows it: there is no ad network, so a panel marked as a
// stand-in plays in its place. It counts down a few seconds; watched to the end it answers
// "watched", closed earlier "not watched", as a real ad would. While a scene holds this
// panel, the stand-in ad provider has an ad to offer.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace triptych {

class RewardedAdPanel : public engine::Component {
 public:
  static constexpr int SECONDS = 5;
  static constexpr float STEP = 0.1f;          // how often the bar and the countdown move
  static constexpr float REWARD_SHOWN = 0.6f;  // "Reward earned!" before the panel goes

  engine::Handle<engine::GameObject> panel;  // shown while the ad runs; this object stays on
  engine::Handle<engine::Text> countdownText;
  engine::Handle<engine::Image> progress;  // fills from left to right over the countdown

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
  bool earned_ = false;
};

}  // namespace triptych
