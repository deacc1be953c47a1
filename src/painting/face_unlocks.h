#pragma once
// Where a claimed picture's tile faces go: the tile style record, which the scene plugs in
// (the style screen sits above the painting screen and reads its pictures).

#include <functional>

#include "formats/picture_records.h"

namespace triptych {

struct FaceUnlocks {
  static inline std::function<void(PictureCategory, int)> add;  // CustomController::Add
  // A style reached its unlock and the style screen has not shown it yet.
  static inline std::function<bool()> newStyle;
  static void Add(PictureCategory category, int amount) {
    if (add) add(category, amount);
  }
  static bool NewStyle() { return newStyle && newStyle(); }
};

}  // namespace triptych
