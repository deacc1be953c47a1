#pragma once
// The paintable template of one picture: its parts as the art baker cut them (place, fill
// point, reach) and the progress last loaded for it. The easel makes a PaintWithShapes
// from it; the gallery reads its sprites and progress.

#include <string>
#include <vector>

#include "formats/picture_records.h"

namespace triptych {

class PictureScriptable;

struct PartGeometry {
  int x = 0, y = 0, w = 0, h = 0;  // the part's frame inside the picture
  int pointX = 0, pointY = 0;      // where its point sits and its fill starts
  int radius = 0;                  // room around the point inside the part
  int reach = 0;                   // distance from the point to the part's farthest pixel
};

struct PictureTemplate {
  PictureCategory Category = PictureCategory::ANIMALS;
  int Index = 0;
  std::string group;  // the picture's atlas: picture_animals_0
  int width = 0, height = 0;
  std::vector<PartGeometry> parts;
  PictureScriptable* scriptable = nullptr;
  PaintingInfo currentData;  // the progress last loaded or painted

  std::string main() const { return group + "/full"; }
  std::string monosprite() const { return group + "/mono"; }
  std::string monochromesprite() const { return group + "/monochrome"; }
  std::string PartSprite(int i) const { return group + "/part_" + std::to_string(i); }
  int PointCount() const { return static_cast<int>(parts.size()); }
};

}  // namespace triptych
