#pragma once
// The completion window: the finished picture, what it paid, the tile faces it unlocked
// and how far the row's face collection has come. Its claim counts the picture and leads
// on to the next picture or the gallery.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/task.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace triptych {

class Draw;
class GalleryReward;
class PrettyFiller;

class PaintComplete : public engine::Component {
 public:
  engine::Handle<engine::GameObject> window;  // the panel that scales in
  engine::Handle<engine::GameObject> BG;
  engine::Handle<engine::Image> mainImage;
  std::vector<engine::Handle<engine::Image>> cards;  // the unlocked faces
  PrettyFiller* prettyFiller = nullptr;
  engine::Handle<engine::Text> progressText;
  engine::Handle<engine::Image> FillerImage;
  engine::Handle<engine::Button> claimButton;
  GalleryReward* galleryReward = nullptr;
  engine::Handle<engine::Text> starsText;
  Draw* draw = nullptr;
  bool claimed = false;

  static int CompletedCount();

  void Open(Draw* owner);
  void ClaimReward();
  void Close();
  void CloseInstantly();
  void InitProgress(int plus);
  void CheckRow();
  void Log();

 private:
  engine::Task<> Claim();
};

}  // namespace triptych
