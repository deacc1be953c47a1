#pragma once
// What the painting screen asks its lessons: whether the painting and gallery lessons are
// behind the player (both count as passed while no lesson is plugged in), and the moments
// the painting lesson follows. The lessons set these hooks.

#include <functional>

namespace triptych {

class PaintWithShapes;

struct TutorialState {
  static inline std::function<bool()> paintingPassed;
  static inline std::function<bool()> galleryPassed;
  // The painting screen has opened; a picture is on its easel; the first picture's
  // completion was claimed (which passes the painting lesson).
  static inline std::function<void()> paintingOpened;
  static inline std::function<void(PaintWithShapes&)> pictureShown;
  static inline std::function<void()> firstPictureClaimed;
  static bool PaintingPassed() { return !paintingPassed || paintingPassed(); }
  static bool GalleryPassed() { return !galleryPassed || galleryPassed(); }
  static void PaintingOpened() {
    if (paintingOpened) paintingOpened();
  }
  static void PictureShown(PaintWithShapes& paint) {
    if (pictureShown) pictureShown(paint);
  }
  static void FirstPictureClaimed() {
    if (firstPictureClaimed) firstPictureClaimed();
  }
};

}  // namespace triptych
