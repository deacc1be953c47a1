#pragma once
// One picture's card in a category view: the picture with the parts still to paint
// covered (or its grey version when nothing is started), its progress and a check mark on
// the current picture. Tapping it opens the picture popup.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace triptych {

class GalleryCategories;
class PictureScriptable;

class Picture : public engine::Component {
 public:
  engine::Handle<engine::Image> mainImage;
  engine::Handle<engine::GameObject> covers;  // parent of the part covers
  engine::Handle<engine::Image> blackImage;
  engine::Handle<engine::GameObject> CheckMark;
  engine::Handle<engine::GameObject> Lenta;  // the finished ribbon
  engine::Handle<engine::Text> ProgressBarText;
  engine::Handle<engine::GameObject> lockIcon;
  // The card's states in a category view: a pale cover, the select or view tag in place of
  // the progress, and a glow that breathes (set by the gallery's lesson).
  engine::Handle<engine::GameObject> white, selectButton, viewButton;
  engine::Handle<engine::Image> glow;
  PictureScriptable* pictureInfo = nullptr;
  GalleryCategories* galleryCategories = nullptr;
  bool preview = false;

  static inline engine::Event<> ChosePictureEvent;
  static constexpr float UNLOCK_TIME = 1.0f;  // the lock's opening, before the card changes

  bool Chosen() const;
  float Progress() const;

  void Init(PictureScriptable* info, GalleryCategories* owner, bool previewOnly, float size);
  void ShowPicture();
  void ChosePicture();
  void UpdateCheckMark();
  // The category was opened: the lock springs open and falls away, then the card shows the
  // uncoloured drawing.
  void Unlock();
  // Can be started: pale while nothing is painted, the select tag instead of the progress.
  void ShowSelect();
  // Only to look at (another picture is under way), pale when `withWhite`.
  void ShowView(bool withWhite);
  // The glow shows and breathes (alpha 1 -> 0.7 -> 1 over 1.8 s) while the card is shown.
  void Pulse();
  bool pulsing() const { return glowing_.isRunning(); }
  void OnDestroy() override;

 private:
  engine::Task<> ShowUnlocked();
  engine::Task<> GlowLoop();
  engine::Connection chosen_;
  engine::Routine glowing_;
};

}  // namespace triptych
