#pragma once
// The perk window of the main scene (five perk cards, each with its prize roulette, and
// the row of stars) and the perk button that opens it. Canvas pixels, y down.

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace triptych {

class PremiumButton;
class PremiumWindow;

// Builds the window hidden on `windows`, with the prizes of the content's roulette table
// (the roulettes stay locked, with a warning in the log, when the table is missing).
PremiumWindow& BuildPremiumWindow(engine::Scene& scene, engine::Transform* windows);
// Opens the window once the scene runs (play --screen perks).
void OpenPremiumWindowAtStart(engine::Scene& scene, PremiumWindow& window);
// The perk button with its five stars at `x`, `y` on `parent`; a tap opens `window`.
PremiumButton& BuildPremiumButton(engine::Scene& scene, engine::Transform* parent, float x, float y,
                                  PremiumWindow& window);

}  // namespace triptych
