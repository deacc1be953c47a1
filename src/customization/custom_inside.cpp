// Style detail view.

#include "customization/custom_inside.h"

#include <algorithm>
#include <string>

#include "customization/custom_card.h"
#include "customization/custom_cell.h"
#include "customization/custom_controller.h"
#include "painting/picture_scriptable.h"
#include "painting/pretty_filler.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/music.h"

namespace triptych {

// Fills the detail view from the cell that opened it and hands taps back to that cell. Init must
// run first: it stores the cell and category the other methods read, sets the texts and bar from
// the counts passed in, then calls InitSprites for the cards and CheckButton for the buttons.
void CustomInside::Init(CustomCell* owner, int current, int max) {
  cell = owner;
  if (cell == nullptr) return;
  category = cell->category;
  if (auto* t = titleText.get()) t->text = Localizer::GetText(CategoryName(category));
  if (auto* t = text.get())
    t->text = std::to_string(std::min(current, max)) + "/" + std::to_string(max);
  // A max of 0 would divide by zero, so the bar is shown full instead.
  if (progress != nullptr) progress->SetFillAmount(max > 0 ? float(current) / float(max) : 1.0f);
  if (auto* p = progressHandler.get()) p->SetActive(current < max);
  InitSprites(current);
  CheckButton(current >= max);
}

void CustomInside::InitSprites(int current) {
  const std::vector<std::string> faces = cell->Faces();
  const bool all = category == PictureCategory::DEFAULT || current >= CustomCell::max_amount;
  // The claimed pictures are searched only for a partly unlocked style; with a count of 0 the
  // empty list locks every card.
  const std::vector<std::string> given =
      all || current <= 0 ? std::vector<std::string>{} : cell->UnlockedFaces();
  for (size_t i = 0; i < cards.size(); ++i) {
    if (i >= faces.size()) {
      cards[i]->gameObject().SetActive(false);
      continue;
    }
    const bool open = all || std::find(given.begin(), given.end(), faces[i]) != given.end();
    cards[i]->Show(faces[i], !open);
  }
}

void CustomInside::CheckButton(bool visible) {
  // Visible means unlocked here: exactly one of the choose and gallery buttons is switched on.
  if (auto* b = button.get()) b->SetActive(visible);
  if (auto* g = galleryButton.get()) g->SetActive(!visible);
  const bool chosen = CustomController::Category() == category;
  if (auto* b = button.get())
    if (auto* control = b->GetComponent<engine::Button>()) control->SetInteractable(!chosen);
  if (auto* t = buttonText.get()) t->text = Localizer::GetText(chosen ? "Chosen" : "Chose");
}

void CustomInside::Set() {
  if (cell == nullptr) return;
  cell->Set();
  // The cell's Set refreshes the list, not this view, so its own button is redrawn here.
  CheckButton(true);
}

void CustomInside::ToGallery() {
  if (cell != nullptr) cell->GalleryButton();
}

}  // namespace triptych
