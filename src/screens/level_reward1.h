#pragma once
// One reward line of the difficulty window: the first amount of a reward above 0 (coins,
// paints, release, return, reshuffle in that order) with its picture.

#include "economy/reward.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace triptych {

class LevelReward1 : public engine::Component {
 public:
  const engine::Sprite* coins = nullptr;
  const engine::Sprite* paints = nullptr;
  const engine::Sprite* release = nullptr;
  const engine::Sprite* return_ = nullptr;
  const engine::Sprite* refresh = nullptr;
  engine::Handle<engine::Image> image;
  engine::Handle<engine::Text> text;

  // Changes nothing when every amount is 0.
  void Init(const Reward& reward);
};

}  // namespace triptych
