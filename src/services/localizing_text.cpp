// Labels that follow the chosen language.

#include "services/localizing_text.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/text_case.h"

namespace triptych {

// Caches the object's Text in Awake, then in Start subscribes to language changes and fills the
// label. UpdateText does nothing when no Text was found.
void LocalizingText::Awake() { text_ = gameObject().GetComponent<engine::Text>(); }

void LocalizingText::Start() {
  if (Localizer::Instance() != nullptr) {
    languageChanged_ = Localizer::ChoseLanguage.Subscribe([this] { UpdateText(); });
  }
  UpdateText();
}

// The callback captures this, so the subscription must end before the label is gone.
void LocalizingText::OnDestroy() { languageChanged_.Reset(); }

void LocalizingText::UpdateText() {
  if (text_ == nullptr) return;
  std::string value = Localizer::GetText(TextCode, args);
  text_->text = ToUpper ? ToUpperText(value) : std::move(value);
}

}  // namespace triptych
