#pragma once
// The little burst a tile of a triple leaves behind as it vanishes: a soft glow that
// grows and fades, then removes itself after a second of game time.

#include "core/core_types.h"
#include "platform/core/component.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace triptych {

class Desapear : public engine::Component {
 public:
  static constexpr float LIFETIME = 1.0f;

  // Makes one under `parent` at the world point `at`, drawn above the tray.
  static Desapear& Spawn(engine::Scene& scene, engine::Transform* parent, Vec3 at, float size);

  void Start() override;
  void Update() override;

 private:
  float age_ = 0;
};

}  // namespace triptych
