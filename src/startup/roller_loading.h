#pragma once
// The spinner of the start screen: turns one degree clockwise every frame while shown.

#include "platform/core/component.h"

namespace triptych {

class RollerLoading : public engine::Component {
 public:
  void Update() override;
};

}  // namespace triptych
