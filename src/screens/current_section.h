#pragma once
// The sections of the main screen's bar; the value is also the index of the section's
// button in LowerButtons::lowerButtons.

namespace triptych {

enum class CurrentSection { CREATE = 1, HOME = 2, CUSTOMISE = 3, GALLERY = 4 };

}  // namespace triptych
