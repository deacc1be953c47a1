#pragma once
// The tooltip of a chest or easel icon: what it holds and what earns it. A tap on an
// icon whose reward is not earned yet toggles its own tooltip and hides every other one.

#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace triptych {

class RewardTooltip : public engine::Component {
 public:
  engine::Handle<engine::GameObject> plate;
  static inline engine::Event<RewardTooltip*> rewardClicked;

  // The icon was tapped; `showable` is false once the reward is earned or claimed.
  void Click(bool showable);
  void Interact(RewardTooltip* clicked, bool showable);
  void Hide();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool showable_ = false;
  engine::Connection listening_;
};

}  // namespace triptych
