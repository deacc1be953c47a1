#pragma once
// What the gallery tells its lesson (the first visit of a new player): the tiles have been
// laid out, or a category's cards are shown (whose select and view states it also sets). The lesson
// plugs itself in through the scene; without one the gallery simply works.

#include <vector>

namespace triptych {

class GalleryCell;
class Picture;

class GalleryLesson {
 public:
  virtual ~GalleryLesson() = default;
  // The tiles are laid out (each time the list is set up) while the lesson is not passed.
  virtual void ShowOnCells(const std::vector<GalleryCell*>& cells, float waitTime) = 0;
  // A category's cards are shown (not a preview) while the lesson is not passed.
  virtual void ShowOnPictures() = 0;
  // A category's cards are shown (not a preview), lesson passed or not: which of them can be
  // started and which are only to look at.
  virtual void CheckView(const std::vector<Picture*>& pictures) = 0;
};

}  // namespace triptych
