// Gallery screen.

#include "gallery/gallery.h"

#include "core/game_manager.h"
#include "economy/resources_manager.h"
#include "gallery/category_rewards.h"
#include "gallery/gallery_categories.h"
#include "gallery/gallery_cell.h"
#include "gallery/gallery_lesson.h"
#include "gallery/gallery_popup.h"
#include "painting/tutorial_state.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "services/metric.h"
#include "services/music.h"

namespace triptych {

void Gallery::Awake() {
  instance = this;
  resourcesChanged_ =
      ResourcesManager::Instance().SomethingChanged.Subscribe([this] { UpdateStars(); });
}

void Gallery::OnDestroy() {
  ResourcesManager::Instance().SomethingChanged.Unsubscribe(resourcesChanged_);
  if (instance == this) instance = nullptr;
}

void Gallery::OnApplicationFocus(bool focused) {
  if (!isOpened) return;
  if (focused)
    openTime = time().realtimeSinceStartup();
  else
    Metric::gallery_open(GameManager::Level(), time().realtimeSinceStartup() - openTime);
}

void Gallery::Open() {
  gameObject().SetActive(true);
  isOpened = true;
  if (auto* l = list.get()) l->SetActive(true);
  if (category != nullptr) category->gameObject().SetActive(false);
  UpdateStars();
  Init();
  openTime = time().realtimeSinceStartup();
}

void Gallery::Init() {
  for (GalleryCell* cell : cells) cell->Init(this);
  if (galleryTutorial != nullptr && !TutorialState::GalleryPassed())
    galleryTutorial->ShowOnCells(cells, LESSON_WAIT);
}

void Gallery::Close() {
  if (!isOpened) return;
  isOpened = false;
  gameObject().SetActive(false);
  Metric::gallery_open(GameManager::Level(), time().realtimeSinceStartup() - openTime);
}

void Gallery::UpdateStars() {
  if (auto* t = starsText.get())
    t->text = std::to_string(ResourcesManager::Instance().StarsAmount());
}

void Gallery::OpenCategory(GalleryCell* cell, bool preview) {
  if (cell == nullptr || category == nullptr) return;
  if (auto* l = list.get()) l->SetActive(false);
  category->gameObject().SetActive(true);
  category->Init(cell, preview);
}

void Gallery::CloseCategory() {
  Music::Play("main_tap (2)");
  if (auto* l = list.get()) l->SetActive(true);
  if (category != nullptr) category->gameObject().SetActive(false);
  Init();
}

void Gallery::OpenCertain(PictureCategory c) {
  for (GalleryCell* cell : cells)
    if (cell->category == c) return cell->OpenCategory(false);
}

void Gallery::ShowPopup(GalleryCell* cell) {
  if (popup != nullptr) popup->Init(cell);
}

bool Gallery::HasUnclaimed() const {
  for (const GalleryCell* cell : cells)
    if (cell->HasUnclaimed()) return true;
  return false;
}

}  // namespace triptych
