// Picture card.

#include "gallery/picture.h"

#include "core/game_manager.h"
#include "core/sprite_source.h"
#include "gallery/gallery_categories.h"
#include "painting/current_paint.h"
#include "painting/draw_saver.h"
#include "painting/picture_covers.h"
#include "painting/picture_scriptable.h"
#include "painting/picture_template.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/metric.h"
#include "services/music.h"

namespace triptych {

bool Picture::Chosen() const {
  return pictureInfo != nullptr && pictureInfo == CurrentPaint::pictureScriptable;
}

float Picture::Progress() const {
  if (pictureInfo == nullptr || pictureInfo->MaxPoints <= 0) return 0;
  return float(pictureInfo->FilledPoints()) / float(pictureInfo->MaxPoints);
}

void Picture::Init(PictureScriptable* info, GalleryCategories* owner, bool previewOnly,
                   float size) {
  pictureInfo = info;
  galleryCategories = owner;
  preview = previewOnly;
  const PictureTemplate* t = info->PaintPrefab;
  if (t == nullptr) return;
  if (auto* i = mainImage.get()) i->sprite = SpriteSource::Get(i->engine(), t->main());
  const bool finished = info->Complited();
  const bool started = info->FilledPoints() > 0;
  // The parts still to paint, covered as on the easel.
  if (auto* holder = covers.get(); holder != nullptr && !finished)
    PictureCovers::Build(gameObject().scene(), holder->transform(), *info, size);
  if (auto* b = blackImage.get()) {
    const bool grey = preview || (!finished && !started && !Chosen());
    b->gameObject().SetActive(grey);
    b->sprite = SpriteSource::Get(b->engine(), t->monochromesprite());
  }
  if (auto* l = Lenta.get()) l->SetActive(!preview && Progress() >= 0.95f);
  if (auto* lock = lockIcon.get()) lock->SetActive(preview);
  if (auto* text = ProgressBarText.get()) {
    text->text = std::to_string(info->FilledPoints()) + "/" + std::to_string(info->MaxPoints);
    text->gameObject().SetActive(!preview);
  }
  chosen_ = ChosePictureEvent.Subscribe([this] { UpdateCheckMark(); });
  UpdateCheckMark();
}

void Picture::UpdateCheckMark() {
  if (auto* c = CheckMark.get()) c->SetActive(Chosen());
}

void Picture::OnDestroy() { ChosePictureEvent.Unsubscribe(chosen_); }

void Picture::ShowPicture() {
  Music::Play("main_tap (2)");
  if (galleryCategories == nullptr) return;
  if (Progress() > 0.95f)
    galleryCategories->ShowCompleted(this);
  else
    galleryCategories->ShowDraw(this, preview);
}

void Picture::ChosePicture() {
  if (pictureInfo == nullptr) return;
  const PictureScriptable* previous = CurrentPaint::pictureScriptable;
  if (previous != nullptr && previous->category != pictureInfo->category)
    Metric::pic_shift(GameManager::Level(),
                      MetricEnum{CategoryName(previous->category), int(previous->category)},
                      MetricEnum{CategoryName(pictureInfo->category), int(pictureInfo->category)});
  CurrentPaint::currentPaint = pictureInfo->PaintPrefab;
  CurrentPaint::pictureScriptable = pictureInfo;
  CurrentPaint::currentIndex = pictureInfo->index;
  CurrentPaint::currentRow = &DrawSaver::GetRow(pictureInfo->category);
  if (pictureInfo->PaintPrefab != nullptr)
    DrawSaver::Save(pictureInfo->PaintPrefab->Category, pictureInfo->PaintPrefab->Index);
  ChosePictureEvent.Invoke();
}

}  // namespace triptych
