#pragma once
// The auto-player on the main scene: with --dev a small control in the header opens its
// window (start and stop, continue after a loss, attempts, the statistics of every level);
// under the bot command the player is on from the start and no control is shown.

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace triptych {

class UIManager;
struct AppContext;

void BuildBotControl(engine::Scene& scene, UIManager& manager, const AppContext& context);

}  // namespace triptych
