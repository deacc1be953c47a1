#pragma once
// One mystery slot of a perk roulette: a question-mark cover until it is tapped, then the
// spin animation of the prize it draws, then the prize with its amount. Which slot is
// tapped never changes the order of the prizes: the roulette hands out the next one.

#include <string>

#include "perks/upgrade_type.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/task.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace triptych {

class PremiumRoulette;

class PremiumRouletteSlot : public engine::Component {
 public:
  static constexpr float SPIN_TIME = 3.733f;  // seconds of the spin, real time

  engine::Handle<PremiumRoulette> roulette;
  engine::Handle<engine::Text> amount;
  engine::Handle<engine::Image> reward;  // the prize picture
  const engine::Sprite* gold = nullptr;
  const engine::Sprite* release = nullptr;
  const engine::Sprite* return_ = nullptr;
  const engine::Sprite* refresh = nullptr;
  // The prize picture's side: the booster pictures leave more room around their symbol.
  float goldSize = 84;
  float boosterSize = 120;
  engine::Handle<engine::AnimationPlayer> animation;  // on the spin object
  engine::Handle<engine::GameObject> question;
  std::string animationName;
  bool opened = false;

  // The spin animation's name of a prize kind ("монетки", "веник", "возврат", "решафл").
  static const char* AnimationFor(SlotReward reward);

  // A tap on the slot.
  void Spin();
  // Shows this prize (its amount, picture and spin animation name).
  void SetReward(const RewardAmount& prize);
  // The opened look at once: prize shown, cover and animation hidden.
  void ShowOpened();
  // The cover: not opened, question mark shown.
  void ShowClosed();
  bool spinning() const { return spinning_; }

  void OnDisable() override;

 private:
  engine::Task<> SpinRoutine();
  void SetAnimationShown(bool shown);

  bool spinning_ = false;
  engine::Routine spin_;
};

}  // namespace triptych
