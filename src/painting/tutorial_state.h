#pragma once
// Whether the painting and gallery lessons are behind the player. The lessons set these
// when they exist; until then both count as passed.

#include <functional>

namespace triptych {

struct TutorialState {
  static inline std::function<bool()> paintingPassed;
  static inline std::function<bool()> galleryPassed;
  static bool PaintingPassed() { return !paintingPassed || paintingPassed(); }
  static bool GalleryPassed() { return !galleryPassed || galleryPassed(); }
};

}  // namespace triptych
