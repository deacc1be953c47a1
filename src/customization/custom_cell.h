#pragma once
// One tile style in the customization list: its faces, how many of 24 are unlocked, and
// the button that chooses it (or leads to its pictures in the gallery while locked).

#include <string>
#include <vector>

#include "formats/picture_records.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace triptych {

class CustomizationWindow;
class CustomQuestion;
class CustomCard;
class PrettyFiller;

class CustomCell : public engine::Component {
 public:
  static constexpr int max_amount = 24;

  PictureCategory category = PictureCategory::DEFAULT;
  engine::Handle<engine::GameObject> button;  // choose
  engine::Handle<engine::Text> buttonText;
  engine::Handle<engine::GameObject> galleryButton;
  engine::Handle<engine::GameObject> progressHandler;
  PrettyFiller* progress = nullptr;
  engine::Handle<engine::Text> progressText;
  engine::Handle<engine::GameObject> CheckMark;
  CustomQuestion* question = nullptr;  // the hint plate of this style
  std::vector<CustomCard*> cards;      // the faces, locked until unlocked
  CustomizationWindow* window = nullptr;
  int amount = 0;

  void Init(CustomizationWindow* owner);
  void UpdateProgress();
  void CheckButton();
  void Set();
  void GalleryButton();
  void ViewButton();  // the detail view

  // The faces of this style in preview order; the ones unlocked by claimed pictures.
  std::vector<std::string> Faces() const;
  std::vector<std::string> UnlockedFaces() const;
};

}  // namespace triptych
