#pragma once
// A category's easel icon, on its gallery tile and in its view: earned once every picture
// of the category is finished, it rocks until it is tapped; the tap pays one star (once
// per category, whichever icon is tapped) and the easel flies to the stars counter.
// Before it is earned a tap toggles its tooltip.

#include "formats/picture_records.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace triptych {

class RewardTooltip;

class EaselReward : public engine::Component {
 public:
  engine::Handle<engine::GameObject> Easel, Glow, Checkmark;
  engine::Handle<engine::GameObject> easelEndpos;  // where the flying easel lands
  RewardTooltip* RewardHandler = nullptr;          // what earns it, while not earned
  PictureCategory category = PictureCategory::ANIMALS;
  bool ended = false;  // earned

  bool Claimed() const;
  void Init(PictureCategory of, bool earned);
  void Click();
  // True when this tap paid the easel.
  bool Claim();

 private:
  void LerpEasel();
  bool rocking_ = false;
};

}  // namespace triptych
