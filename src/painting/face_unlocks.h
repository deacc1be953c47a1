#pragma once
// Where a claimed picture's tile faces go: the tile style record, which the scene plugs in
// (the style screen sits above the painting screen and reads its pictures).

#include <functional>

#include "formats/picture_records.h"

namespace triptych {

struct FaceUnlocks {
  static inline std::function<void(PictureCategory, int)> add;  // CustomController::Add
  static void Add(PictureCategory category, int amount) {
    if (add) add(category, amount);
  }
};

}  // namespace triptych
