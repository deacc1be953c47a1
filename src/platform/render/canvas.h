#pragma once
// Marks the root of a screen-space UI tree: children are laid out in canvas pixels from
// the top-left corner, y down, and drawn above the world. Canvases draw in ascending
// sortingOrder (ties: scene order). The canvas object itself covers the whole canvas.

#include "platform/core/component.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  void Awake() override;
};

}  // namespace engine
