// Shrink-to-fit of a label.

#include "scenes/fit_text.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace triptych {

// Each new text starts again from the base size, so a shorter one grows back; with base 68 it
// tries 66, 64 and on down to 34, and stops there even if the text is still too large.
void FitText::Fit() {
  auto* label = GetComponent<engine::Text>();
  if (label == nullptr || (done_ && label->text == fitted_)) return;
  done_ = true;
  fitted_ = label->text;
  const engine::Vec2 rect = label->transform().size;
  const float smallest = baseSize * MIN_SHARE;
  label->fontSize = baseSize;
  for (engine::Vec2 size = label->PreferredSize();
       (size.x > rect.x || size.y > rect.y) && label->fontSize - STEP >= smallest;
       size = label->PreferredSize()) {
    label->fontSize -= STEP;
  }
}

}  // namespace triptych
