#pragma once
// Places the active children of its object one after another: in a column, in a row or in
// a grid of fixed cells, with padding and spacing, starting at the top-left of its rect.
// With fitContent the rect grows or shrinks to hold them (scroll view contents).

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class LayoutGroup : public Component {
 public:
  enum class Kind { Vertical, Horizontal, Grid };
  enum class Align { Start, Center, End };  // across the direction of the layout

  Kind kind = Kind::Vertical;
  float spacing = 0;
  Vec2 gridSpacing;  // grid: between columns (x) and rows (y)
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Vec2 cellSize{100, 100};  // grid only
  int columns = 0;          // grid: 0 fits as many as the width allows
  Align childAlignment = Align::Start;
  bool fitContent = false;

  void LateUpdate() override { Rebuild(); }
  void Start() override { Rebuild(); }
  // Lays the children out now.
  void Rebuild();
};

}  // namespace engine
