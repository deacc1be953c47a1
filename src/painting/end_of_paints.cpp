// Category summary.

#include "painting/end_of_paints.h"

#include "core/sprite_source.h"
#include "painting/current_paint.h"
#include "painting/draw.h"
#include "painting/gallery_reward.h"
#include "painting/picture_catalogue.h"
#include "painting/popup_motion.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/music.h"

namespace triptych {

// Fills and shows the summary for the current picture's category. Open takes the category from
// CurrentPaint and reads the cover and the chest from the catalogue. Close gives the gallery
// button back to the Draw that opened the window, and ToGallery closes before it asks for the
// gallery.
void EndOfPaints::Open(Draw* owner) {
  draw = owner;
  const PictureScriptable* p = CurrentPaint::pictureScriptable;
  if (p == nullptr) return;
  Music::Play("pop_up_open");
  popup_motion::Show(gameObject(), window.get());
  if (auto* t = text.get()) t->text = Localizer::GetText(CategoryName(p->category));
  const auto& row = PictureCatalogue::Instance().Row(p->category);
  if (auto* i = mainImage.get();
      i != nullptr && !row.empty() && row.front()->PaintPrefab != nullptr)
    i->sprite = SpriteSource::Get(i->engine(), row.front()->PaintPrefab->main());
  const CategoryInfo* info = PictureCatalogue::Instance().Category(p->category);
  // A category without an entry falls back to a default chest, so info is not read through null.
  const ChestContents chest = info != nullptr ? info->chest : ChestContents{};
  if (rewards.size() >= 3) {
    rewards[0]->Show(rewards[0]->coins, chest.coins);
    // The second icon serves two rewards: a chest with 2 Release and 3 Refresh shows only the 2,
    // and Refresh appears when Release is zero.
    if (chest.release > 0)
      rewards[1]->Show(rewards[1]->release, chest.release);
    else
      rewards[1]->Show(rewards[1]->refresh, chest.refresh);
    rewards[2]->Show(rewards[2]->return_, chest.return_);
  }
}

void EndOfPaints::Close() {
  if (draw != nullptr) draw->ShowGalleryButton();
  popup_motion::Hide(gameObject(), window.get());
}

void EndOfPaints::ToGallery() {
  Music::Play("main_tap (2)");
  Close();
  SectionLinks::Call(SectionLinks::OpenGallery);
}

}  // namespace triptych
