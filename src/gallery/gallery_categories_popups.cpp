// Category view: the picture popup (paint this picture) and the finished-picture popup.

#include "core/sprite_source.h"
#include "gallery/gallery.h"
#include "gallery/gallery_categories.h"
#include "gallery/picture.h"
#include "painting/current_paint.h"
#include "painting/picture_covers.h"
#include "painting/picture_scriptable.h"
#include "painting/picture_template.h"
#include "painting/popup_motion.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/music.h"

namespace triptych {

// Fills and shows the two picture popups of a category view. A card's ShowPicture leads to
// ShowDraw or ShowCompleted, and both return before touching a widget when the card has no
// template. ShowDraw remembers the card in lastOpenedPicture; Draw later makes that card the
// current picture and calls the OpenCreate link, while BuyCategory goes to the unlock popup
// instead.
void GalleryCategories::ShowDraw(Picture* picture, bool locked) {
  if (picture == nullptr || picture->pictureInfo == nullptr) return;
  const PictureScriptable* info = picture->pictureInfo;
  const PictureTemplate* t = info->PaintPrefab;
  if (t == nullptr) return;
  Music::Play("pop_up_open");
  lastOpenedPicture = picture;
  if (auto* text = DrawPictureText.get())
    text->text = Localizer::GetText(CategoryName(info->category));
  if (auto* i = DrawPictureMainImage.get()) i->sprite = SpriteSource::Get(i->engine(), t->main());
  if (auto* holder = DrawPictureCovers.get())
    PictureCovers::Build(gameObject().scene(), holder->transform(), *info, drawPictureSize);
  if (auto* b = DrawPictureBlackImage.get()) {
    b->sprite = SpriteSource::Get(b->engine(), t->monochromesprite());
    // A locked picture is grey whatever its progress; an open one is grey only while it is not
    // chosen and has no points.
    b->gameObject().SetActive(locked || (!picture->Chosen() && info->FilledPoints() == 0));
  }
  const bool can = CanPaint(picture);
  if (auto* b = DrawPictureButton.get()) {
    // Locked shows just the buy button. Open and paintable shows a working draw button. Open but
    // blocked keeps the draw button visible, not interactable, and adds the message.
    b->SetActive(!locked);
    if (auto* button = b->GetComponent<engine::Button>()) button->SetInteractable(can);
  }
  if (auto* m = DrawPictureMessageText.get()) m->SetActive(!locked && !can);
  if (auto* b = BuyPictureButton.get()) b->SetActive(locked);
  if (auto* p = DrawPicturePopup.get()) popup_motion::Show(*p, DrawPicturePanel.get());
}

// Another card that is chosen but unfinished, or partly painted, blocks this one: 10 of 40 points
// is 0.25, so the result is false. Another card at 40 of 40, or unchosen at 0, does not block. The
// card itself is skipped, so a started picture can be resumed.
bool GalleryCategories::CanPaint(const Picture* picture) const {
  for (const Picture* other : pictures) {
    if (other == picture) continue;
    const float progress = other->Progress();
    if ((other->Chosen() && progress < 1) || (progress > 0 && progress < 1)) return false;
  }
  return true;
}

void GalleryCategories::Draw() {
  if (lastOpenedPicture == nullptr) return;
  // Chosen before the link is called, so CurrentPaint already holds the new picture by then.
  lastOpenedPicture->ChosePicture();
  CloseDraw();
  SectionLinks::Call(SectionLinks::OpenCreate);
}

void GalleryCategories::CloseDraw() {
  Music::Play("main_tap (2)");
  if (auto* p = DrawPicturePopup.get()) popup_motion::Hide(*p, DrawPicturePanel.get());
}

void GalleryCategories::BuyCategory() {
  // Closing leaves lastOpenedPicture set, which Draw needs if the unlock popup goes on to
  // painting.
  CloseDraw();
  OpenUnlockPopup(true);
}

void GalleryCategories::ShowCompleted(Picture* picture) {
  if (picture == nullptr || picture->pictureInfo == nullptr ||
      picture->pictureInfo->PaintPrefab == nullptr)
    return;
  Music::Play("pop_up_open");
  if (auto* i = CompletedPictureMainImage.get())
    i->sprite = SpriteSource::Get(i->engine(), picture->pictureInfo->PaintPrefab->main());
  if (auto* p = CompletedPicturePopup.get()) popup_motion::Show(*p, CompletedPicturePanel.get());
}

void GalleryCategories::CloseCompleted() {
  Music::Play("main_tap (2)");
  if (auto* p = CompletedPicturePopup.get()) popup_motion::Hide(*p, CompletedPicturePanel.get());
}

}  // namespace triptych
