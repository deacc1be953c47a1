#pragma once
// The spawn point of one board column: where the column's new tiles appear.

#include "platform/core/math.h"

namespace triptych {

struct EndlessCell {
  int column = 0;                  // position (column, 0)
  engine::Vec2 transformPosition;  // world point of the column's newest tile
};

}  // namespace triptych
