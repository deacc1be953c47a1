#pragma once
// Paintable pictures: assets/art/pictures/<category>/<index>_<name>.svg, whose parts are the
// elements with ids p0, p1, ... (12 to 40 of them, painted in that order). Each picture
// becomes atlas picture_<category>_<index> with frames
//   full        the picture in colour
//   mono        the uncoloured line drawing (white fills, light outlines)
//   monochrome  the picture in soft greys
//   part_<i>    part i as it looks before it is painted (mono), cut to its visible area:
//               the parts painted over it later are cut out, so a covered part never hides
//               a painted one in front of it
// and one entry of sprites/pictures.json with each part's place, its fill point (the spot
// deepest inside the part) and reach, merged with the authored catalogue.json beside them.

#include <filesystem>
#include <string>
#include <vector>

#include "atlas_baker.h"

namespace triptych::art {

struct PicturePart {
  int x = 0, y = 0;            // top-left of the part_<i> frame in the picture
  int pointX = 0, pointY = 0;  // where the fill starts: the spot deepest inside the part
  int radius = 0;              // distance from the point to the part's nearest edge
  int reach = 0;               // distance from the point to the part's farthest pixel
};

struct PictureSource {
  std::string category;  // folder name in upper case: ANIMALS
  int index = 0;
  std::string name;   // animals/0_cat_and_fish
  std::string group;  // picture_animals_0
  std::filesystem::path file;
  std::string svg;
  int width = 0, height = 0;
  int parts = 0;
};

struct BakedPicture {
  PictureSource source;
  Group group;  // frames with names only; the images are already rendered
  BakedGroup baked;
  std::vector<PicturePart> parts;
};

inline constexpr int kMinParts = 12;
inline constexpr int kMaxParts = 40;

// Finds the picture sources under `picturesDir`; problems are appended.
std::vector<PictureSource> CollectPictures(const std::filesystem::path& picturesDir,
                                           std::vector<std::string>& problems);

// Renders one picture (frames, part places, points); problems are appended.
BakedPicture BakePicture(const PictureSource& source, std::vector<std::string>& problems);

// Bakes every picture on `threads` workers, writes their atlases and sprites/pictures.json
// (geometry merged with `picturesDir`/catalogue.json). False when a write failed.
bool BakePictures(const std::filesystem::path& picturesDir, const std::filesystem::path& out,
                  int threads, std::vector<BakedPicture>& baked,
                  std::vector<std::string>& problems);

// The pictures in colour (top row) and uncoloured (mono, then monochrome) for looking at.
Image PictureSheet(const std::vector<BakedPicture>& pictures, int cell);

}  // namespace triptych::art
