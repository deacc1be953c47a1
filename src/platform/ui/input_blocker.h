#pragma once
// Swallows the pointer over the whole canvas for everything drawn below it (a dim window
// background, a tutorial's lock). Things drawn above it still get their taps.

#include "platform/core/component.h"
#include "platform/input/pointer_handler.h"

namespace engine {

class InputBlocker : public Component, public PointerHandler {
 public:
  // Every press that lands on the blocker itself.
  int swallowed = 0;
  void OnPointerDown(const PointerEvent&) override { ++swallowed; }
};

}  // namespace engine
