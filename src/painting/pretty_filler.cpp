// Progress bar.

#include "painting/pretty_filler.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace triptych {

void PrettyFiller::SetFillAmount(float value) {
  // The cap moves in proportion to the clamped value: with ends at x 10 and 110, 0.25 puts it at
  // 35, and 1.4 counts as 1.
  fillAmount_ = std::clamp(value, 0.0f, 1.0f);
  if (auto* b = bar.get())
    b->transform().localPosition = startPoint + (endPoint - startPoint) * fillAmount_;
  if (auto* f = fill.get()) f->SetFill(fillAmount_);
}

}  // namespace triptych
