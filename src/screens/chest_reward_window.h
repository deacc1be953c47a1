#pragma once
// The chest window every chest uses: a booster/coin chest (the variant and its three
// amount labels follow from which amounts are above 0) or the paints chest. The amounts
// are the caller's to add; the window only shows them, and its claim button closes it.

#include <array>
#include <string>

#include "economy/reward.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace triptych {

// One amount label of the chest window, with the picture of what it counts.
class ChestRewardPoint : public engine::Component {
 public:
  engine::Handle<engine::Text> text;
  engine::Handle<engine::Image> icon;
};

class ChestRewardWindow : public engine::Component {
 public:
  // What a label counts.
  enum class Amount { Coins, Release, Return, Refresh };

  engine::Handle<engine::GameObject> window;  // the whole window (this object stays on)
  engine::Handle<engine::GameObject> main;
  engine::Handle<engine::Image> animation;         // the booster and coin chest
  engine::Handle<engine::Image> animation_paints;  // the paints chest
  engine::Handle<engine::GameObject> claimButton;
  engine::Handle<engine::GameObject> fireworks;
  std::array<engine::Handle<ChestRewardPoint>, 3> rewardPoints;
  const engine::Sprite* closedChest = nullptr;
  const engine::Sprite* openChest = nullptr;
  std::array<const engine::Sprite*, 4> icons{};  // by Amount
  const engine::Sprite* paintIcon = nullptr;     // the paints chest's one label

  std::string currentAnimation;
  std::string idleAnimation;
  std::string endAnimation;
  bool claimed = false;
  Reward reward;

  void Open(const Reward& r);
  void Open(ChestReward r);
  void Claim();

  bool visible() const;
  int variant() const { return variant_; }
  // The amounts and what they count, label by label, for the chosen variant.
  static std::array<Amount, 3> Labels(const Reward& r, int* variant, bool* fallback);

 private:
  void Show(bool paints);
  engine::Task<> ShowChest();
  engine::Task<> ShowPaintChest();
  engine::Task<> OpenChest(engine::Handle<engine::Image> chest, float openAt, bool boosterChest);
  engine::Task<> RevealButton();
  engine::Task<> RevealAmounts(bool paints);
  void ShowPoint(std::size_t index, const engine::Sprite* icon, int value);
  engine::Task<> CloseLater();
  void PlayOpening(engine::Image* chest, float openAt, bool lid);

  int variant_ = 0;
};

}  // namespace triptych
