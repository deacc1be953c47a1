// Unlock popup.

#include "gallery/gallery_popup.h"

#include "core/sprite_source.h"
#include "economy/resources_manager.h"
#include "gallery/gallery.h"
#include "gallery/gallery_categories.h"
#include "gallery/gallery_cell.h"
#include "painting/current_paint.h"
#include "painting/picture_catalogue.h"
#include "painting/picture_scriptable.h"
#include "painting/picture_template.h"
#include "painting/popup_motion.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/music.h"

namespace triptych {

// Offers to unlock a closed category, either from its gallery tile (Init) or from inside the
// category view (InitInView). The opener stores the cell and, for the view, galleryCategories;
// Accept checks the price and uses that pointer to choose between the cell's Unlock and the
// view's. LookIn opens the same cell as a preview.
void GalleryPopup::Init(GalleryCell* target) {
  cell = target;
  galleryCategories = nullptr;
  from_picture = false;
  if (cell == nullptr) return;
  Music::Play("pop_up_open");
  if (auto* t = name.get()) t->text = Localizer::GetText(CategoryName(cell->category));
  const auto& row = PictureCatalogue::Instance().Row(cell->category);
  if (auto* i = image.get(); i != nullptr && !row.empty() && row.front()->PaintPrefab != nullptr)
    i->sprite = SpriteSource::Get(i->engine(), row.front()->PaintPrefab->monochromesprite());
  if (auto* t = starText.get())
    t->text = std::to_string(ResourcesManager::Instance().StarsAmount());
  if (auto* l = lookIn.get()) l->SetActive(true);
  popup_motion::Show(gameObject(), window.get());
}

void GalleryPopup::InitInView(GalleryCategories* view, GalleryCell* target, bool fromPicture) {
  // Init must run first: it clears the view and from_picture and shows the look-inside button, so
  // the settings below would be lost if they came before it.
  Init(target);
  galleryCategories = view;
  from_picture = fromPicture;
  if (auto* l = lookIn.get()) l->SetActive(false);
}

void GalleryPopup::Accept() {
  Music::Play("main_tap (2)");
  Cancel();
  if (cell == nullptr) return;
  // Too few stars changes nothing: the popup is already closing, and the gallery flashes its star
  // counter.
  if (ResourcesManager::Instance().StarsAmount() < cell->cost) {
    if (cell->gallery != nullptr) cell->gallery->FlashStars();
    return;
  }
  if (galleryCategories == nullptr) {
    cell->Unlock(true);
    return;
  }
  galleryCategories->Unlock();
  const PictureScriptable* current = CurrentPaint::pictureScriptable;
  // Goes straight on to the picture the player had opened, but only if the current picture is
  // full: 40 of 40 points continues, 39 of 40 stays in the view, and so does having no current
  // picture.
  if (from_picture && current != nullptr && current->FilledPoints() >= current->MaxPoints)
    galleryCategories->Draw();
}

void GalleryPopup::LookIn() {
  Cancel();
  if (cell != nullptr) cell->OpenCategory(true);
}

// Only hides the window. The cell stays set, which Accept and LookIn rely on because they cancel
// before using it.
void GalleryPopup::Cancel() { popup_motion::Hide(gameObject(), window.get()); }

}  // namespace triptych
