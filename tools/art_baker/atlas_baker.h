#pragma once
// Renders the frames of one group, packs them and writes <group>.png and <group>.json.

#include <filesystem>
#include <string>
#include <vector>

#include "art_sources.h"
#include "atlas_packer.h"
#include "image.h"

namespace triptych::art {

inline constexpr int kAtlasPadding = 2;
inline constexpr int kAtlasMaxWidth = 2048;

struct BakedGroup {
  std::string name;
  std::vector<Image> images;  // one per frame, same order as the group's frames
  Packing packing;
  Image atlas;
};

// Renders every frame (on `threads` workers) and packs them. Frames that fail to render
// are reported in `problems` and left out of the atlas.
BakedGroup BakeGroup(const Group& group, int threads, std::vector<std::string>& problems);

// The manifest: {"frames": {"<name>": {"x":..,"y":..,"w":..,"h":.., "border":[l,t,r,b]}}}.
std::string ManifestJson(const Group& group, const BakedGroup& baked);

// Writes <dir>/<group>.png and <dir>/<group>.json, or for a group of screen-sized pictures
// one loose <dir>/<group>/<name>.png each; false when a write fails.
bool WriteGroup(const std::filesystem::path& dir, const Group& group, const BakedGroup& baked);

}  // namespace triptych::art
