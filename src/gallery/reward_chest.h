#pragma once
// A category's chest icon, on its gallery tile and in its view: glowing once half of the
// category's pictures are finished, a check mark once claimed. A tap before it is earned
// toggles its tooltip; a tap once earned pays it (once per category, whichever icon is
// tapped) and opens the chest window with what it held.

#include "economy/reward.h"
#include "formats/picture_records.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace triptych {

class RewardTooltip;

class RewardChest : public engine::Component {
 public:
  engine::Handle<engine::GameObject> ChestImage, CheckMark, Glow;
  RewardTooltip* RewardHandler = nullptr;  // the tooltip with the contents
  PictureCategory category = PictureCategory::ANIMALS;
  Reward reward;
  bool ended = false;  // earned

  bool Claimed() const;
  void Init(const Reward& contents, bool earned, PictureCategory of);
  void Click();
  // True when this tap paid the chest.
  bool ClaimRewards();

 private:
  void Pulse(bool on);
  bool pulsing_ = false;
};

}  // namespace triptych
