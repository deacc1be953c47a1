#pragma once
// One panel of the difficulty window: "LEVEL 12", the level's coins and paints, and the
// panel's intro, then idle, animation.

#include <array>

#include "economy/reward.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace triptych {

class LevelReward1;

class LevelDifficultyLevel : public engine::Component {
 public:
  engine::Handle<engine::Text> HeaderText;
  std::array<engine::Handle<LevelReward1>, 2> Rewards;  // 0: coins, 1: paints
  engine::Handle<engine::GameObject> animation;         // the panel's emblem
  int delay = 400;                                      // ms between intro and idle

  void Init(const Reward& reward);
  // "intro" while the intro runs, then "idle".
  const char* clip() const { return clip_; }

 private:
  engine::Task<> Animate();
  const char* clip_ = "";
};

}  // namespace triptych
