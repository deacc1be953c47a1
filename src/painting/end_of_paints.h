#pragma once
// The category summary once every picture of the row is finished: the category's name,
// its cover and what its chest holds, with a button to the gallery.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace triptych {

class Draw;
class GalleryReward;

class EndOfPaints : public engine::Component {
 public:
  engine::Handle<engine::GameObject> window;
  engine::Handle<engine::Text> text;
  engine::Handle<engine::Image> mainImage;
  std::vector<GalleryReward*> rewards;  // coins, Release (or Refresh), Return
  Draw* draw = nullptr;

  void Open(Draw* owner);
  void Close();
  void ToGallery();
};

}  // namespace triptych
