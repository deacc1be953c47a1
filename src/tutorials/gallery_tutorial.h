#pragma once
// The lesson of a new player's first gallery visit: the hand points at the second tile and
// the rest of the list is framed off (TutorialBlocker); inside a category Otto explains
// the cards (dialogue 4), then the picture popup's paint button breathes until the popup
// closes, which passes the lesson for good. Each time the tile list is laid out before
// that, the hand and the frame come back.

#include <vector>

#include "gallery/gallery_lesson.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace triptych {

class TutorialBlocker;
class TutorialPointer;

class GalleryTutorial : public engine::Component, public GalleryLesson {
 public:
  static constexpr const char* PASSED_KEY = "tutorialGalleryPassed";
  static constexpr int DIALOGUE = 4;
  static constexpr float PULSE_SCALE = 1.05f;
  static constexpr float PULSE_STEP = 0.5f;

  // Stored: the lesson is behind the player.
  static bool tutorialGalleryPassed();
  // The lesson waits for the picture popup to close.
  static inline bool afterTutorial = false;

  engine::Handle<TutorialPointer> pointer;               // lives with the tile list
  engine::Handle<engine::GameObject> drawPicture;        // the category view's picture popup
  engine::Handle<engine::GameObject> drawPictureButton;  // its paint button
  engine::Handle<TutorialBlocker> tutorialBlocker;

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;

  void ShowOnCells(const std::vector<GalleryCell*>& cells, float waitTime) override;
  void ShowOnPictures() override;
  // While a picture is under way (started, or current and unfinished) the untouched cards
  // are only to look at; otherwise every unfinished card can be started and glows.
  void CheckView(const std::vector<Picture*>& pictures) override;
  // The hand on the element the player should tap.
  void ShowPointer(engine::Transform& target);
  void HidePointer();

  bool pulsing() const { return pulsation_.isRunning(); }

 private:
  static engine::Task<> PointAtSecond(engine::Handle<GalleryTutorial> self,
                                      std::vector<engine::Handle<GalleryCell>> cells,
                                      float waitTime);
  static engine::Task<> LeadThroughPictures(engine::Handle<GalleryTutorial> self);
  engine::Task<> Pulse(engine::Handle<engine::GameObject> target);
  void StopPulse();

  engine::Routine pulsation_;
  engine::Handle<engine::GameObject> pulsed_;
  bool onPictures_ = false;
};

}  // namespace triptych
