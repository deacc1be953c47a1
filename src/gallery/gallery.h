#pragma once
// The gallery: one tile per picture category, the category view and the unlock popup.

#include <vector>

#include "formats/picture_records.h"
#include "painting/window_parent.h"
#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace triptych {

class GalleryCategories;
class GalleryCell;
class GalleryLesson;
class GalleryHeader;
class GalleryPopup;

class Gallery : public engine::Component, public WindowParent {
 public:
  static inline Gallery* instance = nullptr;
  static constexpr float LESSON_WAIT = 0.4f;  // seconds before the lesson points

  engine::Handle<engine::GameObject> list;  // the tiles
  GalleryCategories* category = nullptr;
  engine::Handle<engine::Text> starsText;
  engine::Handle<engine::GameObject> starsIcon;  // where stars come from and easels land
  std::vector<GalleryCell*> cells;
  GalleryPopup* popup = nullptr;
  GalleryLesson* galleryTutorial = nullptr;  // the first visit's lesson, if any
  GalleryHeader* header = nullptr;
  bool isOpened = false;
  double openTime = 0;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

  void Open() override;
  void Init();
  void Close() override;
  void UpdateStars();
  // The stars counters flash red and shake: a price the player cannot pay.
  void FlashStars();
  void OpenCategory(GalleryCell* cell, bool preview);
  void CloseCategory();
  void OpenCertain(PictureCategory category);
  void ShowPopup(GalleryCell* cell);
  bool HasUnclaimed() const;
  engine::Vec2 StarsAt() const;
  // Stars fly one after another (0.15 s apart) from the stars counter to `target`.
  engine::Task<> LerpStarsTo(engine::Handle<engine::GameObject> target, int amount);

  static constexpr float STAR_LERP_TIME = 1.5f;

 private:
  engine::Connection resourcesChanged_;
};

}  // namespace triptych
