// The perk window and the perk button's stars.

#include "perks/premium_window.h"

#include "perks/perk_rules.h"
#include "perks/premium_button.h"
#include "perks/premium_handler.h"
#include "perks/premium_upgrade.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween.h"
#include "platform/core/tween_runner.h"
#include "services/music.h"

namespace triptych {

// Opens and closes the perk window and lights the stars for the active perks. Open activates the
// window, refreshes both star rows, scales the panel in and then runs each card's action. The star
// count comes from the scene's PremiumHandler, or straight from PerkRules while there is none.
int PremiumWindow::LitStars() {
  const PremiumHandler* handler = PremiumHandler::Instance();
  return handler != nullptr ? handler->UnlockedAmount() : PerkRules::ActiveCount();
}

bool PremiumWindow::isOpen() const { return gameObject().activeSelf(); }

void PremiumWindow::Open() {
  gameObject().SetActive(true);
  UnlockStars();
  Music::Play("pop_up_open");
  if (auto* p = panel.get()) {
    // Close does not stop the scaling, so a quick reopening could leave two tweens working on one
    // panel.
    engine().tweens().KillTweens(p->transform());
    p->transform().localScale = {0, 0};
    engine()
        .tweens()
        .Scale(p->transform(), 1.0f, SCALE_TIME)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
  }
  // Coins that fell due while the game was open are paid now.
  for (const auto& handle : upgrades)
    if (PremiumUpgrade* u = handle.get()) u->Action();
}

void PremiumWindow::Close() {
  // A second Close plays no sound.
  if (!isOpen()) return;
  Music::Play("pop_up_close");
  gameObject().SetActive(false);
}

void PremiumWindow::LightStars(const std::vector<engine::Handle<engine::GameObject>>& row) {
  const int lit = LitStars();
  // With 3 active perks and 5 stars, stars 0 to 2 light and 3 and 4 go dark.
  for (std::size_t i = 0; i < row.size(); ++i)
    if (auto* star = row[i].get()) star->SetActive(static_cast<int>(i) < lit);
}

void PremiumWindow::UnlockStars() {
  LightStars(stars);
  if (PremiumButton* button = premiumButton.get()) button->UnlockStars();
}

}  // namespace triptych
