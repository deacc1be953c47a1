#pragma once
// Development probe: on the Space key, casts a ray 100 units to the right from its own
// position and writes the name of the first collider it meets to the log.

#include <string>

#include "platform/core/component.h"

namespace triptych {

class RaycastTest : public engine::Component {
 public:
  static constexpr float DISTANCE = 100;

  void Update() override;
  // The name of the first collider on the ray, or "" when it meets none.
  std::string Cast() const;
};

}  // namespace triptych
