#pragma once
// The unlock popup of a closed category: its cover and name, the one-star price, and
// "look inside" for a preview.

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace triptych {

class GalleryCategories;
class GalleryCell;

class GalleryPopup : public engine::Component {
 public:
  engine::Handle<engine::GameObject> window;
  engine::Handle<engine::Text> name;
  engine::Handle<engine::Image> image;
  engine::Handle<engine::Text> starText;
  engine::Handle<engine::GameObject> lookIn;  // hidden inside the category view
  GalleryCell* cell = nullptr;
  GalleryCategories* galleryCategories = nullptr;  // set when opened from the view
  bool from_picture = false;

  void Init(GalleryCell* target);
  void InitInView(GalleryCategories* view, GalleryCell* target, bool fromPicture);
  void Accept();
  void LookIn();
  void Cancel();
};

}  // namespace triptych
