#pragma once
// Shelf packing of frames into one atlas: rows of frames sorted by height, each frame with
// a transparent margin so that filtering never pulls in a neighbour.

#include <vector>

#include "svg_render.h"

namespace triptych::art {

struct PackedRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Packing {
  int width = 0;
  int height = 0;
  std::vector<PackedRect> rects;  // same order as the sizes given
};

// `padding` transparent pixels on every side of every frame; rows never exceed
// `maxWidth` unless a single frame is wider.
Packing PackShelves(const std::vector<PixelSize>& sizes, int padding, int maxWidth);

}  // namespace triptych::art
