// Style cell.

#include "customization/custom_cell.h"

#include <algorithm>

#include "core/game_manager.h"
#include "customization/custom_card.h"
#include "customization/custom_controller.h"
#include "customization/customization_window.h"
#include "painting/draw_saver.h"
#include "painting/picture_catalogue.h"
#include "painting/picture_scriptable.h"
#include "painting/pretty_filler.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/metric.h"
#include "services/music.h"

namespace triptych {

// Draws one style's entry in the list and carries out its taps. Init stores the window, then runs
// UpdateProgress, which compares the style's unlocked count with 24 and opens or locks the cards,
// and CheckButton, which reflects the saved choice. Set changes that choice and lets the window
// refresh every cell. Card locks are decided by comparing the paths from Faces with those from
// UnlockedFaces, so both must spell a face the same way.
std::vector<std::string> CustomCell::Faces() const {
  std::string group = PictureCatalogue::FaceGroup(category);
  if (group.empty()) group = "faces_default";
  std::vector<std::string> faces;
  // Eight colours times eight numbers give 64 paths, from GREEN_0 to COLORFUL_7. Cards are paired
  // with them by index, so this order decides which card shows which face.
  for (const char* colour :
       {"GREEN", "PURPLE", "BLUE", "ORANGE", "YELLOW", "RED", "PINK", "COLORFUL"})
    for (int i = 0; i < 8; ++i) faces.push_back(group + "/" + colour + "_" + std::to_string(i));
  return faces;
}

std::vector<std::string> CustomCell::UnlockedFaces() const {
  std::vector<std::string> unlocked;
  for (const PictureScriptable* p : DrawSaver::GetRow(category))
    if (p->Claimed())
      unlocked.insert(unlocked.end(), p->customSprites.begin(), p->customSprites.end());
  return unlocked;
}

void CustomCell::Init(CustomizationWindow* owner) {
  window = owner;
  UpdateProgress();
  CheckButton();
}

void CustomCell::UpdateProgress() {
  // The default style has no counter in the record and Amount would return 0 for it, so it gets
  // the full 24 here.
  amount = category == PictureCategory::DEFAULT ? max_amount : CustomController::Amount(category);
  const bool unlocked = amount > max_amount - 1;
  if (auto* p = progressHandler.get()) p->SetActive(!unlocked);
  if (progress != nullptr) progress->SetFillAmount(float(amount) / float(max_amount));
  // The count can pass 24 because Add sets no upper limit; with 27 the text still reads 24/24.
  if (auto* t = progressText.get())
    t->text = std::to_string(std::min(amount, max_amount)) + "/" + std::to_string(max_amount);
  if (auto* b = button.get()) b->SetActive(unlocked);
  if (auto* g = galleryButton.get()) g->SetActive(!unlocked);
  // Drawing an unlocked style marks it as seen, which takes it out of HasUnchecked.
  if (unlocked && !CustomController::Checked(category)) CustomController::Check(category);
  // Every face of an unlocked style shows; a locked one shows the faces its pictures gave.
  const std::vector<std::string> faces = Faces();
  const std::vector<std::string> given = unlocked ? std::vector<std::string>{} : UnlockedFaces();
  // Stops at the shorter list, so a cell with 10 cards previews the first 10 faces.
  for (size_t i = 0; i < cards.size() && i < faces.size(); ++i) {
    const bool open = unlocked || std::find(given.begin(), given.end(), faces[i]) != given.end();
    cards[i]->Show(faces[i], !open);
  }
}

void CustomCell::CheckButton() {
  const bool chosen = CustomController::Category() == category;
  if (auto* c = CheckMark.get()) c->SetActive(chosen);
  if (auto* b = button.get())
    if (auto* control = b->GetComponent<engine::Button>()) control->SetInteractable(!chosen);
  if (auto* t = buttonText.get()) t->text = Localizer::GetText(chosen ? "Chosen" : "Chose");
}

void CustomCell::Set() {
  Music::Play("main_tap (2)");
  // Must come before the two refreshes below, which show the saved choice.
  CustomController::Set(category);
  if (CustomizationWindow::ReinitBoard) CustomizationWindow::ReinitBoard();
  if (window != nullptr) window->CheckCellsButton();
  Metric::tile_shift(GameManager::Level(), MetricEnum{CategoryName(category), int(category)});
}

void CustomCell::ViewButton() {
  if (window != nullptr) window->OpenInside(this, amount, max_amount);
}

void CustomCell::GalleryButton() {
  Music::Play("main_tap (2)");
  if (SectionLinks::OpenCertain)
    SectionLinks::OpenCertain(category);
  else
    SectionLinks::Call(SectionLinks::OpenGallery);
}

}  // namespace triptych
