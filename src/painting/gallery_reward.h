#pragma once
// A reward icon with its amount: the first of coins, Release, Return and Refresh that the
// reward holds, else the stars.

#include <string>

#include "painting/picture_catalogue.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace triptych {

class GalleryReward : public engine::Component {
 public:
  engine::Handle<engine::Image> image;
  engine::Handle<engine::Text> text;
  std::string coins = "ui/coin", release = "ui/icon_release", return_ = "ui/icon_return",
              refresh = "ui/icon_refresh", star = "ui/star";

  void Init(const ChestContents& reward, int stars);
  // Shows one amount with its icon.
  void Show(const std::string& sprite, int amount);
};

}  // namespace triptych
