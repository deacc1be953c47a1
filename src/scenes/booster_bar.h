#pragma once
// The booster bar under the tray: three round buttons (Release, Return, Refresh), each
// with its glow, stock badge, coin-cost tag, lock and dark overlays and press animation.

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace triptych {

class Busters;

// Builds the bar under `parent` at canvas height `y` and hands the buttons to `busters`.
engine::GameObject& BuildBoosterBar(engine::Scene& scene, engine::Transform* parent, float y,
                                    Busters& busters);

}  // namespace triptych
