// Shelf packer: tallest frames first, left to right, a new row when the width runs out.
#include "atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace triptych::art {

Packing PackShelves(const std::vector<PixelSize>& sizes, int padding, int maxWidth) {
  Packing packing;
  packing.rects.resize(sizes.size());
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Similar heights end up in the same row, which wastes less space below the shorter frames.
  // Equal sizes keep their input order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
    return sizes[a].width > sizes[b].width;
  });
  int x = 0, y = 0, rowHeight = 0;
  for (size_t i : order) {
    const int cellW = sizes[i].width + 2 * padding;
    const int cellH = sizes[i].height + 2 * padding;
    // With padding 2 and width 2048, two frames 1020 wide take cells of 1024 and just fit, at x 2
    // and 1026. The `x > 0` test lets an overwide frame have a row without leaving an empty one
    // before it.
    if (x > 0 && x + cellW > maxWidth) {
      y += rowHeight;
      x = 0;
      rowHeight = 0;
    }
    packing.rects[i] = {x + padding, y + padding, sizes[i].width, sizes[i].height};
    x += cellW;
    rowHeight = std::max(rowHeight, cellH);
    packing.width = std::max(packing.width, x);
  }
  // The last row is never closed inside the loop, so its height is added here.
  packing.height = y + rowHeight;
  return packing;
}

}  // namespace triptych::art
