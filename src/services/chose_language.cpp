// The language drop-down.

#include "services/chose_language.h"

#include "platform/ui/dropdown.h"
#include "services/localizer.h"
#include "services/music.h"

namespace triptych {

// Fills the drop-down with three language names, selects the stored one and passes the player's
// choice to the Localizer. Start sets the options before calling OnEnable, because the stored
// index points into them.
void ChoseLanguage::Start() {
  engine::Dropdown* dropdown = Dropdown.get();
  if (dropdown == nullptr) return;
  dropdown->options = {Localizer::GetText("Language name ru"),
                       Localizer::GetText("Language name en"),
                       Localizer::GetText("Language name de")};
  OnEnable();
  engine::Handle<ChoseLanguage> self(this);
  // The handler holds a handle and not this, so a call after the component is gone does nothing.
  changed_ = dropdown->onValueChanged.Subscribe([self](int i) {
    if (auto* c = self.get()) c->Chose(i);
  });
}

void ChoseLanguage::OnEnable() {
  if (auto* dropdown = Dropdown.get()) {
    const int stored = Localizer::Language();
    // An index outside the three options, such as -1 or 3, falls back to the default language.
    dropdown->SetValue(stored >= 0 && stored <= 2 ? stored : Localizer::kDefaultLanguage, false);
    dropdown->RefreshShownValue();
  }
}

void ChoseLanguage::OnDestroy() { changed_.Reset(); }

void ChoseLanguage::Chose(int i) {
  Music::Play("main_tap (2)");
  if (auto* texts = Localizer::Instance()) texts->ChooseLanguage(i);
}

}  // namespace triptych
