#pragma once
// The picture on the easel, for the whole process: the painting screen, the gallery and
// the main screen read it.

#include <vector>

namespace triptych {

class PictureScriptable;
struct PictureTemplate;

struct CurrentPaint {
  static inline PictureTemplate* currentPaint = nullptr;
  static inline PictureScriptable* pictureScriptable = nullptr;
  static inline const std::vector<PictureScriptable*>* currentRow = nullptr;
  static inline int currentIndex = 0;

  static void Reset() {
    currentPaint = nullptr;
    pictureScriptable = nullptr;
    currentRow = nullptr;
    currentIndex = 0;
  }
};

}  // namespace triptych
