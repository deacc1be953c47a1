#pragma once
// The desktop's Esc key in the endless run: it closes what is open on top (the settings
// panel, the ad), else pauses the run or, paused, lets it go on. The lose window waits for
// one of its buttons.

#include "platform/core/component.h"

namespace triptych {

class EndlessUI;

class EndlessEscapeKey : public engine::Component {
 public:
  EndlessUI* ui = nullptr;

  void Update() override;
  // What one press of Esc does now.
  void Press();
};

}  // namespace triptych
