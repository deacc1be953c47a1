#pragma once
// The endless entry panel of the main scene (records, wave rewards, runs left, play).

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace triptych {

class EndlessShower;

// Builds the panel, hidden, under `windows`; the returned shower opens it.
EndlessShower& BuildEndlessPanel(engine::Scene& scene, engine::Transform* windows);

}  // namespace triptych
