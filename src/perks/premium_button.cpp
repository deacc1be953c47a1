// The perk button's stars.

#include "perks/premium_button.h"

#include "perks/premium_window.h"

namespace triptych {

void PremiumButton::UnlockStars() { PremiumWindow::LightStars(stars); }

}  // namespace triptych
