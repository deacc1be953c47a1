#pragma once
// One pointer event in canvas pixels (origin top-left, y down). Mouse and touch are the
// same single pointer.

namespace engine {

struct PointerEvent {
  float x = 0, y = 0;            // where the pointer is now
  float pressX = 0, pressY = 0;  // where it went down
  float deltaX = 0, deltaY = 0;  // movement since the previous event
  bool dragging = false;
};

}  // namespace engine
