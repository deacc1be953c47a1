#pragma once
// Finds the art sources under assets/art and turns them into atlas groups of frames.
//   <group>/<name>.svg          -> frame "<name>" of atlas <group>, at the SVG's own size
//   faces/palette.json          -> face size, stroke, colour lists and stylesheet
//   faces/backings/<COLOR>.svg  -> the outline of one colour list
//   faces/<set>/<n>_<what>.svg  -> symbol n of atlas faces_<set>; frames "<COLOR>_<n>"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "face_composer.h"

namespace triptych::art {

struct Frame {
  std::string name;
  std::string svg;  // complete document to render
  int width = 0;
  int height = 0;
  std::optional<std::array<int, 4>> border;  // nine-slice insets: left, top, right, bottom
  std::vector<std::filesystem::path> sources;
};

struct Group {
  std::string name;
  bool faces = false;
  std::vector<Frame> frames;
};

struct Collected {
  std::vector<Group> groups;
  std::vector<std::string> problems;  // each one a reason the bake is incomplete
};

Collected CollectArt(const std::filesystem::path& artDir);

// The palette from palette.json; problems are appended to `problems`.
std::optional<FacePalette> LoadPalette(const std::filesystem::path& facesDir,
                                       std::vector<std::string>& problems);

// The nine-slice insets an SVG declares on its root: data-nine-slice="l t r b".
std::optional<std::array<int, 4>> NineSlice(std::string_view svg);

}  // namespace triptych::art
