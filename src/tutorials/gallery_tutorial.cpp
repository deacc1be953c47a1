// The first gallery visit.

#include "tutorials/gallery_tutorial.h"

#include "gallery/gallery_cell.h"
#include "gallery/picture.h"
#include "painting/section_links.h"
#include "painting/tutorial_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "services/metric.h"
#include "services/platform_access.h"
#include "tutorials/tutorial_blocker.h"
#include "tutorials/tutorial_dialoger.h"
#include "tutorials/tutorial_pointer.h"
#include "tutorials/tutorial_scale.h"

namespace triptych {
namespace {

// What the player taps on a tile: its price while the category is shut, else its open
// button; the tile itself when neither is there.
engine::Transform& TapPlace(GalleryCell& cell) {
  const char* path = cell.isOpen() ? "Open" : "Lock/OpenForStar";
  engine::Transform* button = cell.transform().Find(path);
  return button != nullptr ? *button : cell.transform();
}

}  // namespace

bool GalleryTutorial::tutorialGalleryPassed() {
  return platform_access::GetInt(PASSED_KEY, 0) == 1;
}

void GalleryTutorial::Awake() {
  TutorialState::galleryPassed = [] { return tutorialGalleryPassed(); };
  afterTutorial = false;
  HidePointer();
  if (auto* blocker = tutorialBlocker.get()) blocker->Hide();
}

void GalleryTutorial::OnDestroy() {
  TutorialState::galleryPassed = nullptr;
  afterTutorial = false;
}

void GalleryTutorial::OnDisable() {
  StopPulse();
  HidePointer();
}

void GalleryTutorial::ShowPointer(engine::Transform& target) {
  if (auto* p = pointer.get()) p->PointTo(target.position(), &target, false);
}

void GalleryTutorial::HidePointer() {
  if (auto* p = pointer.get()) p->Hide();
}

// The tiles: after a moment, the hand on the second one and the rest framed off. Goes on
// whatever the gallery does meanwhile; does nothing once the lesson is passed.
void GalleryTutorial::ShowOnCells(const std::vector<GalleryCell*>& cells, float waitTime) {
  Metric::t_gallery_open();
  std::vector<engine::Handle<GalleryCell>> handles;
  for (GalleryCell* cell : cells) handles.emplace_back(cell);
  engine().StartDetached(
      PointAtSecond(engine::Handle<GalleryTutorial>(this), std::move(handles), waitTime));
}

engine::Task<> GalleryTutorial::PointAtSecond(engine::Handle<GalleryTutorial> self,
                                              std::vector<engine::Handle<GalleryCell>> cells,
                                              float waitTime) {
  co_await engine::Delay(static_cast<int>(waitTime * 1000));
  GalleryTutorial* lesson = self.get();
  GalleryCell* second = cells.size() > 1 ? cells[1].get() : nullptr;
  if (lesson == nullptr || second == nullptr || tutorialGalleryPassed()) co_return;
  lesson->ShowPointer(TapPlace(*second));
  if (auto* blocker = lesson->tutorialBlocker.get()) blocker->BlockGallery(second->transform());
}

// Inside a category: Otto's words, then the cards are free; the first picture popup's
// paint button breathes until the popup closes, and that passes the lesson.
void GalleryTutorial::ShowOnPictures() {
  HidePointer();            // the tile's hand has done its part
  if (onPictures_) return;  // already under way (the player looked into another category)
  onPictures_ = true;
  engine().StartDetached(LeadThroughPictures(engine::Handle<GalleryTutorial>(this)));
}

engine::Task<> GalleryTutorial::LeadThroughPictures(engine::Handle<GalleryTutorial> self) {
  if (TutorialDialoger* dialoger = TutorialDialoger::Instance()) {
    engine::Task<> talk = dialoger->StartDialogue(DIALOGUE);
    co_await talk;
  }
  GalleryTutorial* lesson = self.get();
  if (lesson == nullptr) co_return;
  if (auto* blocker = lesson->tutorialBlocker.get()) blocker->Hide();
  auto popupShown = [&self] {
    GalleryTutorial* l = self.get();
    engine::GameObject* popup = l != nullptr ? l->drawPicture.get() : nullptr;
    return popup != nullptr && popup->activeInHierarchy();
  };
  while (self.get() != nullptr && !popupShown()) co_await engine::NextFrame();
  if ((lesson = self.get()) == nullptr) co_return;
  if (lesson->isActiveAndEnabled() && lesson->drawPictureButton.get() != nullptr) {
    lesson->StopPulse();
    lesson->pulsed_ = lesson->drawPictureButton;
    lesson->pulsation_ = lesson->StartRoutine(lesson->Pulse(lesson->drawPictureButton));
  }
  afterTutorial = true;
  while (self.get() != nullptr && popupShown()) co_await engine::NextFrame();
  if ((lesson = self.get()) == nullptr) co_return;
  lesson->StopPulse();
  lesson->HidePointer();
  if (auto* blocker = lesson->tutorialBlocker.get()) blocker->Hide();
  Metric::t_pic_shift();
  afterTutorial = false;
  platform_access::SetInt(PASSED_KEY, 1);
  SectionLinks::Call(SectionLinks::CheckCustom);
  lesson->onPictures_ = false;
}

void GalleryTutorial::CheckView(const std::vector<Picture*>& pictures) {
  auto unfinished = [](const Picture* p) { return p->Progress() != 1; };
  bool underWay = false;
  for (const Picture* p : pictures) {
    const float progress = p->Progress();
    underWay = underWay || (p->Chosen() && unfinished(p)) || (progress > 0 && unfinished(p));
  }
  for (Picture* p : pictures) {
    if (underWay) {
      if (p->Progress() == 0 && !p->Chosen()) p->ShowView(true);
    } else if (unfinished(p)) {
      p->ShowSelect();
      p->Pulse();
    }
  }
}

engine::Task<> GalleryTutorial::Pulse(engine::Handle<engine::GameObject> target) {
  while (target.get() != nullptr) {
    engine::Task<> breath = PulseOnce(target, PULSE_SCALE, PULSE_STEP);
    co_await breath;
  }
}

void GalleryTutorial::StopPulse() {
  StopRoutine(pulsation_);
  if (auto* target = pulsed_.get()) target->transform().localScale = {1, 1};
  pulsed_ = {};
}

}  // namespace triptych
