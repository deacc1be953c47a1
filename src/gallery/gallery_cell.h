#pragma once
// One category tile of the gallery: its cover, progress, chest and easel, and the lock
// that one star opens. The tile with number 0 is open from the start.

#include <string>

#include "economy/reward.h"
#include "formats/picture_records.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace triptych {

class Gallery;
class PrettyFiller;
class EaselReward;
class RewardChest;

class GalleryCell : public engine::Component {
 public:
  PictureCategory category = PictureCategory::ANIMALS;
  int index = 0;
  engine::Handle<engine::GameObject> BlockScreen;
  engine::Handle<engine::GameObject> MainButtonStar;  // the star on the price: stars land here
  PrettyFiller* Slider = nullptr;
  engine::Handle<engine::Text> AmountText;
  RewardChest* chest = nullptr;
  EaselReward* easel = nullptr;
  Gallery* gallery = nullptr;
  int cost = 1;

  bool isOpen() const;
  void SetOpen(bool value) const;
  std::string OpenKey() const { return "GalleryCell" + std::to_string(index); }

  void Init(Gallery* owner);
  Reward GetReward() const;  // what the category's chest holds
  int UpdateAmount();
  void InitRewards();
  bool HasUnclaimed() const;
  void Click();  // a closed tile: the unlock popup
  void OpenCategory(bool preview);
  // Spends the star and opens the category at once; with `withAnim` the lock stays on
  // until the star has flown to the price.
  void Unlock(bool withAnim = false);
  void ClaimChest();
  void ClaimEasel();

 private:
  static engine::Task<> ShowUnlock(engine::Handle<GalleryCell> self);
};

}  // namespace triptych
