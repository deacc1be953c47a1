#pragma once
// One category tile of the gallery: its cover, progress, chest and easel, and the lock
// that one star opens. The tile with number 0 is open from the start.

#include <string>

#include "formats/picture_records.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace triptych {

class Gallery;
class PrettyFiller;
class RewardTooltip;

class GalleryCell : public engine::Component {
 public:
  PictureCategory category = PictureCategory::ANIMALS;
  int index = 0;
  engine::Handle<engine::GameObject> BlockScreen;
  PrettyFiller* Slider = nullptr;
  engine::Handle<engine::Text> AmountText;
  engine::Handle<engine::GameObject> chestIcon, chestGlow, chestCheck;
  engine::Handle<engine::GameObject> easelIcon, easelGlow, easelCheck;
  RewardTooltip* chestTip = nullptr;
  RewardTooltip* easelTip = nullptr;
  Gallery* gallery = nullptr;
  int cost = 1;

  bool isOpen() const;
  void SetOpen(bool value) const;
  std::string OpenKey() const { return "GalleryCell" + std::to_string(index); }

  void Init(Gallery* owner);
  int UpdateAmount();
  void InitRewards();
  bool HasUnclaimed() const;
  void Click();  // a closed tile: the unlock popup
  void OpenCategory(bool preview);
  void Unlock();
  void ClaimChest();
  void ClaimEasel();
};

}  // namespace triptych
