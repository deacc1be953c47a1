#pragma once
// A reward icon that can be claimed rocks gently until it is.

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace triptych {

void RockWhileReady(engine::Engine& engine, engine::Transform& icon, bool ready);

}  // namespace triptych
