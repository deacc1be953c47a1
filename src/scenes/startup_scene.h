#pragma once
// Scene 0, the start screen: the game's name on the header purple, the spinner, the three
// windows of the start (copying the shipped levels, asking to download new ones, the
// download bar), the "Play now" way out, and the controller that runs them.

namespace engine {
class Scene;
}

namespace triptych {

struct AppContext;

void BuildStartup(engine::Scene& scene, const AppContext& context);

}  // namespace triptych
