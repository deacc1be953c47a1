#pragma once
// The detail view of one tile style: all its faces, the ones painting has unlocked shown
// and the others locked, its progress, and the choose (or gallery) button.

#include <vector>

#include "formats/picture_records.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace triptych {

class CustomCard;
class CustomCell;
class PrettyFiller;

class CustomInside : public engine::Component {
 public:
  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::Text> text;  // "{0}/{1}"
  PrettyFiller* progress = nullptr;
  engine::Handle<engine::GameObject> progressHandler;
  engine::Handle<engine::GameObject> button;
  engine::Handle<engine::Text> buttonText;
  engine::Handle<engine::GameObject> galleryButton;
  std::vector<CustomCard*> cards;
  PictureCategory category = PictureCategory::DEFAULT;
  CustomCell* cell = nullptr;

  void Init(CustomCell* owner, int current, int max);
  void InitSprites(int current);
  void CheckButton(bool visible);
  void Set();
  void ToGallery();
};

}  // namespace triptych
