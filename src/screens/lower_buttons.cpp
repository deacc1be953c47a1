// The main screen's bar of sections.

#include "screens/lower_buttons.h"

#include <algorithm>

#include "customization/custom_controller.h"
#include "gallery/gallery.h"
#include "painting/current_paint.h"
#include "painting/picture_scriptable.h"
#include "painting/tutorial_state.h"
#include "painting/window_parent.h"
#include "platform/core/game_object.h"
#include "screens/lower_button.h"
#include "screens/ui_manager.h"
#include "services/metric.h"
#include "services/music.h"

namespace triptych {

// Runs the bar that switches the main screen between sections, with the shown one kept in
// currentSection. The Open methods lead to ChoseCurrent, which closes and shrinks the old section
// before it records and opens the new one. A section's enum value is also its button's index in
// lowerButtons. Start grows the first section's button and sets the badges and the customise
// blocker.
void LowerButtons::Start() {
  if (auto* b = Button(currentSection)) b->ScaleUpButton();
  CheckCustomizeAlert();
  CheckCustom();
  CheckGalleryAlert();
}

void LowerButtons::OnDestroy() {
  // Another bar may have become the instance by now; its pointer must not be cleared.
  if (instance_ == this) instance_ = nullptr;
}

LowerButton* LowerButtons::Button(CurrentSection section) const {
  const auto i = static_cast<std::size_t>(section);
  // The bound check also covers a negative value, which the cast turns into a huge index.
  return i < lowerButtons.size() ? lowerButtons[i].get() : nullptr;
}

bool LowerButtons::SectionOpen() const {
  const LowerButton* b = Button(currentSection);
  const engine::GameObject* w = b != nullptr ? b->WindowObject() : nullptr;
  return w != nullptr && w->activeInHierarchy();
}

void LowerButtons::CloseCurrent() {
  // What is unclaimed may have changed while the gallery was open, so its badge is worked out
  // again on leaving.
  if (currentSection == CurrentSection::GALLERY) CheckGalleryAlert();
  LowerButton* b = Button(currentSection);
  if (b == nullptr) return;
  // WindowObject cannot be nullptr here, since Window found a component through the same handle.
  if (WindowParent* w = b->Window(); w != nullptr && b->WindowObject()->activeSelf()) w->Close();
  b->ScaleNormalButton();
}

void LowerButtons::ChoseCurrent(CurrentSection section) {
  // Has to run before currentSection changes, as CloseCurrent uses it to find what to close.
  CloseCurrent();
  currentSection = section;
  LowerButton* b = Button(section);
  if (b == nullptr) return;
  b->ScaleUpButton();
  if (WindowParent* w = b->Window()) {
    Music::Play("main_tap (2)");
    // The object is activated first so that Open runs on an active window.
    b->WindowObject()->SetActive(true);
    w->Open();
  }
  // The home view's settings gear belongs to the home view.
  if (auto* gear = SettingsButton.get()) gear->SetActive(section == CurrentSection::HOME);
}

void LowerButtons::OpenCreateByButton() {
  if (currentSection != CurrentSection::CREATE) ChoseCurrent(CurrentSection::CREATE);
  // Reported on each call, even when the section was already shown; OpenCreate switches without
  // reporting.
  Metric::progress_open();
}

void LowerButtons::OpenCreate() {
  if (currentSection != CurrentSection::CREATE) ChoseCurrent(CurrentSection::CREATE);
}

void LowerButtons::OpenMain() {
  if (currentSection == CurrentSection::HOME) return;
  ChoseCurrent(CurrentSection::HOME);
  if (auto* m = uiManager.get()) {
    m->LoadPaintFiller();
    m->UpdateButtonsTutorial();
  }
  Music::Play("main_tap (2)");
}

void LowerButtons::OpenCustomize() {
  if (currentSection == CurrentSection::CUSTOMISE) return;
  if (auto* b = Button(CurrentSection::CUSTOMISE)) b->HideAlert();
  ChoseCurrent(CurrentSection::CUSTOMISE);
  Music::Play("main_tap (2)");
}

void LowerButtons::OpenGallery() {
  if (currentSection == CurrentSection::GALLERY) return;
  ChoseCurrent(CurrentSection::GALLERY);
  CheckGalleryAlert();
  Music::Play("main_tap (2)");
}

void LowerButtons::OpenCurrentCertain() {
  // Does nothing if the gallery is already shown; the picture's category is opened below in either
  // case.
  OpenGallery();
  const PictureScriptable* picture = CurrentPaint::pictureScriptable;
  if (auto* g = gallery.get(); g != nullptr && picture != nullptr)
    g->OpenCertain(picture->category);
}

void LowerButtons::HideDraw() {
  LowerButton* b = Button(CurrentSection::CREATE);
  if (b == nullptr) return;
  // Unlike CloseCurrent, this leaves the button's size and currentSection as they are.
  if (WindowParent* w = b->Window(); w != nullptr && b->WindowObject()->activeSelf()) w->Close();
}

bool LowerButtons::CheckGalleryAlert() {
  LowerButton* b = Button(CurrentSection::GALLERY);
  const Gallery* g = gallery.get();
  // A missing gallery counts as nothing unclaimed, which hides the badge.
  const bool unclaimed = g != nullptr && g->HasUnclaimed();
  if (b != nullptr) {
    if (unclaimed)
      b->ShowAlert();
    else
      b->HideAlert();
  }
  return unclaimed;
}

bool LowerButtons::CheckCustomizeAlert() {
  // This method only raises the badge. A false result leaves one already shown in place until
  // OpenCustomize hides it.
  if (!CustomController::HasUnchecked(CUSTOM_ALERT_MAX)) return false;
  if (auto* b = Button(CurrentSection::CUSTOMISE)) b->ShowAlert();
  return true;
}

void LowerButtons::CheckCustom() {
  LowerButton* b = Button(CurrentSection::CUSTOMISE);
  if (b == nullptr) return;
  if (TutorialState::GalleryPassed())
    b->Unblock();
  else
    b->Block();
}

void LowerButtons::BlockAllExcept(const std::vector<int>& indexes) {
  // Starts at 1, so the button at index 0 is never blocked or unblocked here. With four buttons
  // and {2}, button 2 is unblocked while 1 and 3 are blocked; an instaBlocked button stays blocked
  // even if listed.
  for (std::size_t i = 1; i < lowerButtons.size(); ++i) {
    LowerButton* b = lowerButtons[i].get();
    if (b == nullptr) continue;
    if (std::find(indexes.begin(), indexes.end(), static_cast<int>(i)) != indexes.end())
      b->Unblock();
    else
      b->Block();
  }
}

void LowerButtons::LockAll() {
  for (auto& h : lowerButtons)
    if (auto* b = h.get()) b->Lock();
}

void LowerButtons::UnlockAll() {
  for (auto& h : lowerButtons)
    if (auto* b = h.get()) b->Unlock();
}

engine::Vec2 LowerButtons::GetPos(CurrentSection section) const {
  const LowerButton* b = Button(section);
  // A missing button gives a default Vec2, which a caller cannot tell from a real position of the
  // same value.
  return b != nullptr ? b->transform().position() : engine::Vec2{};
}

}  // namespace triptych
