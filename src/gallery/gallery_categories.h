#pragma once
// A category's view: a card per picture, the category's progress, chest and easel, and
// the popups to paint a picture, to look at a finished one and to open the category.

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/task.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace triptych {

class Gallery;
class GalleryCell;
class GalleryLesson;
class GalleryPopup;
class Picture;
class PrettyFiller;
class EaselReward;
class RewardChest;

class GalleryCategories : public engine::Component {
 public:
  static constexpr int Cost = 1;
  static constexpr int EASEL_FLIGHT_MS = 1600;  // an easel's flight to the stars counter

  Gallery* gallery = nullptr;
  engine::Handle<engine::Text> HeaderText;
  engine::Handle<engine::GameObject> handler;  // parent of the cards
  PrettyFiller* prettyFiller = nullptr;
  engine::Handle<engine::Text> progressText;
  engine::Handle<engine::GameObject> OpenStarsButton;  // shown in preview
  engine::Handle<engine::GameObject> rewardsRow;       // chest and easel, hidden in preview
  RewardChest* chestReward = nullptr;
  EaselReward* easelReward = nullptr;
  engine::Handle<engine::Text> StarsAmount;
  engine::Handle<engine::GameObject> StarsIcon;  // the easel lands here
  // The picture popup.
  engine::Handle<engine::GameObject> DrawPicturePopup, DrawPicturePanel;
  engine::Handle<engine::Image> DrawPictureMainImage, DrawPictureBlackImage;
  engine::Handle<engine::GameObject> DrawPictureCovers;
  engine::Handle<engine::Text> DrawPictureText;  // the category, over the picture
  engine::Handle<engine::GameObject> DrawPictureButton, BuyPictureButton, DrawPictureMessageText;
  float drawPictureSize = 600;
  // The finished-picture popup.
  engine::Handle<engine::GameObject> CompletedPicturePopup, CompletedPicturePanel;
  engine::Handle<engine::Image> CompletedPictureMainImage;
  GalleryPopup* galleryPopup = nullptr;
  GalleryLesson* galleryTutorial = nullptr;  // the first visit's lesson, if any
  // Makes one empty card under the cards' parent at a place.
  std::function<Picture&(engine::Transform*, engine::Vec2)> makeCard;
  float cardSize = 420;
  // Room under the last row of cards when the list is scrolled to its end (whatever covers
  // the bottom of the screen stays clear of it).
  float bottomRoom = 90;

  GalleryCell* cell = nullptr;
  Picture* lastOpenedPicture = nullptr;
  std::vector<Picture*> pictures;
  bool preview = false;

  void Init(GalleryCell* target, bool previewOnly);
  void UpdateStars();
  void OpenPopupStars();
  void OpenUnlockPopup(bool fromPicture);
  void Unlock();
  void ShowDraw(Picture* picture, bool locked);
  bool CanPaint(const Picture* picture) const;
  void Draw();
  void CloseDraw();
  void BuyCategory();
  void ShowCompleted(Picture* picture);
  void CloseCompleted();
  void ClaimChest();
  void ClaimEasel();
  void Back();

 private:
  void InitRewards();
  engine::Task<> OpenAfterLocks(GalleryCell* target);
  engine::Task<> StarsAfterEasel();
};

}  // namespace triptych
