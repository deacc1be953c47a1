#pragma once
// Scene 2, the endless mode: the sinking board, its screen, lose window and lesson.

namespace engine {
class Scene;
}

namespace triptych {

struct AppContext;

void BuildEndless(engine::Scene& scene, const AppContext& context);

}  // namespace triptych
