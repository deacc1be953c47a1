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
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/metric.h"
#include "services/music.h"

namespace triptych {

// Shows one picture's state on its card and makes it the current picture when asked. Init binds
// the card to its picture and subscribes it to the shared ChosePictureEvent; ChosePicture writes
// the CurrentPaint fields and fires that event, so each subscribed card refreshes its own check
// mark. Progress decides which popup a tap opens, and Unlock and Pulse run the timed effects as
// routines.
bool Picture::Chosen() const {
  return pictureInfo != nullptr && pictureInfo == CurrentPaint::pictureScriptable;
}

// A fraction of the points, such as 30 of 40 giving 0.75. A card without a picture, or a picture
// whose MaxPoints is not positive, counts as 0 and avoids the division.
float Picture::Progress() const {
  if (pictureInfo == nullptr || pictureInfo->MaxPoints <= 0) return 0;
  return float(pictureInfo->FilledPoints()) / float(pictureInfo->MaxPoints);
}

// `info` must not be null, as it is read without a check. A picture without a template leaves the
// card bound but undrawn and without a subscription.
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
    // Grey means nothing to show in colour yet: a preview, or a picture that is not finished,
    // started or chosen.
    const bool grey = preview || (!finished && !started && !Chosen());
    b->gameObject().SetActive(grey);
    b->sprite = SpriteSource::Get(b->engine(), t->monochromesprite());
  }
  // The ribbon appears from 95 percent, so 38 of 40 points is enough, but never in a preview.
  if (auto* l = Lenta.get()) l->SetActive(!preview && Progress() >= 0.95f);
  if (auto* lock = lockIcon.get()) lock->SetActive(preview);
  if (auto* text = ProgressBarText.get()) {
    text->text = std::to_string(info->FilledPoints()) + "/" + std::to_string(info->MaxPoints);
    text->gameObject().SetActive(!preview);
  }
  // The callback captures this card, so OnDestroy has to remove it before the card goes away.
  chosen_ = ChosePictureEvent.Subscribe([this] { UpdateCheckMark(); });
  UpdateCheckMark();
}

void Picture::UpdateCheckMark() {
  if (auto* c = CheckMark.get()) c->SetActive(Chosen());
}

void Picture::Unlock() {
  Music::Play("lock_open");
  if (auto* lock = lockIcon.get()) {
    auto& tweens = engine().tweens();
    engine::Transform& t = lock->transform();
    // The steps follow one another: shake until 0.35 s, swell until 0.65, then move and fade until
    // 1.0, which is UNLOCK_TIME.
    tweens.Shake(t, 0.35f, 14, 18).SetUpdate(true);
    tweens.Scale(t, 1.35f, 0.3f).SetDelay(0.35f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    tweens.MoveLocal(t, t.localPosition + engine::Vec2{0, 90}, 0.35f)
        .SetDelay(0.65f)
        .SetEase(engine::Ease::InQuad)
        .SetUpdate(true);
    if (auto* image = lock->GetComponent<engine::Image>())
      tweens.Fade(*image, 0.0f, 0.35f).SetDelay(0.65f).SetUpdate(true);
  }
  StartRoutine(ShowUnlocked());
}

// Waits out the lock's animation before swapping the drawing and hiding the lock. The handles and
// the picture are checked after the wait, since they may have changed in between.
engine::Task<> Picture::ShowUnlocked() {
  co_await engine::Delay(int(UNLOCK_TIME * 1000));
  if (auto* b = blackImage.get();
      b != nullptr && pictureInfo != nullptr && pictureInfo->PaintPrefab != nullptr)
    b->sprite = SpriteSource::Get(gameObject().scene(), pictureInfo->PaintPrefab->monosprite());
  if (auto* lock = lockIcon.get()) lock->SetActive(false);
}

void Picture::ShowSelect() {
  // Comparing with exactly 0 is sound here, because zero points divided by any positive maximum
  // gives exactly 0.
  if (auto* w = white.get()) w->SetActive(Progress() == 0);
  if (auto* text = ProgressBarText.get()) text->gameObject().SetActive(false);
  if (auto* v = viewButton.get()) v->SetActive(false);
  if (auto* s = selectButton.get()) s->SetActive(true);
}

void Picture::ShowView(bool withWhite) {
  if (auto* w = white.get()) w->SetActive(withWhite);
  if (auto* text = ProgressBarText.get()) text->gameObject().SetActive(false);
  if (auto* s = selectButton.get()) s->SetActive(false);
  if (auto* v = viewButton.get()) v->SetActive(true);
}

void Picture::Pulse() {
  engine::Image* g = glow.get();
  if (g == nullptr || !isActiveAndEnabled()) return;
  g->gameObject().SetActive(true);
  // A running loop is stopped first, so repeated calls do not leave two loops fading the same
  // image.
  StopRoutine(glowing_);
  glowing_ = StartRoutine(GlowLoop());
}

engine::Task<> Picture::GlowLoop() {
  constexpr float kStep = 0.9f;
  // The handle is read again on each pass, so the loop ends once the image is gone. One pass lasts
  // 1.8 s: 0.9 down to 0.7 alpha and 0.9 back to 1.
  for (engine::Image* g = glow.get(); g != nullptr; g = glow.get()) {
    engine().tweens().Fade(*g, 0.7f, kStep).SetUpdate(true);
    engine().tweens().Fade(*g, 1.0f, kStep).SetDelay(kStep).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(2 * kStep);
  }
}

void Picture::OnDestroy() { ChosePictureEvent.Unsubscribe(chosen_); }

void Picture::ShowPicture() {
  Music::Play("main_tap (2)");
  if (galleryCategories == nullptr) return;
  // Above 95 percent the finished popup opens, even in a preview: 39 of 40 is 0.975. At 30 of 40
  // the paint popup opens, with `preview` passed as its locked state.
  if (Progress() > 0.95f)
    galleryCategories->ShowCompleted(this);
  else
    galleryCategories->ShowDraw(this, preview);
}

void Picture::ChosePicture() {
  if (pictureInfo == nullptr) return;
  const PictureScriptable* previous = CurrentPaint::pictureScriptable;
  // The shift is reported only when the category changes, and must be read before CurrentPaint is
  // overwritten below.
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
  // Fired last, because the subscribed cards compare themselves with
  // CurrentPaint::pictureScriptable.
  ChosePictureEvent.Invoke();
}

}  // namespace triptych
