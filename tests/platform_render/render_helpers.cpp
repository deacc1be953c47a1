// Render test helpers: scratch folders and a generated atlas.
#include "render_helpers.h"

#include <unistd.h>

#include <fstream>
#include <vector>

#include "platform/render/texture.h"

namespace engine::testing {

// Gives the render tests a folder of their own on disk and fills it with a small sprite atlas. The
// folder's path is built from the given name and the process id, so test processes running side by
// side stay apart. Within one process, live objects need different names, because constructing a
// second one empties the folder of the first.
ScratchDir::ScratchDir(const std::string& name) {
  path_ = std::filesystem::temp_directory_path() /
          ("triptych_render_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  // With an error_code a failed removal is reported in ec; the throwing form would end the program
  // if it threw from a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void WriteTestAtlas(const std::filesystem::path& assetsDir, const std::string& group) {
  std::filesystem::create_directories(assetsDir / "sprites");
  std::vector<std::uint8_t> px(64 * 32 * 4);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Rows are stored top to bottom with four RGBA bytes per pixel: (33, 1) starts at byte (64 +
      // 33) * 4 = 388 and is blue.
      std::uint8_t* p = &px[(y * 64 + x) * 4];
      p[0] = x < 32 ? 255 : 0;
      p[1] = 0;
      p[2] = x < 32 ? 0 : 255;
      p[3] = 255;
    }
  }
  Texture::FromPixels(64, 32, px)->SavePng((assetsDir / "sprites" / (group + ".png")).string());
  // "outside" spans x 60 to 92 in an image 64 wide, so lookups have a frame to reject. The
  // temporary stream closes at the end of the statement, so the manifest is on disk on return.
  std::ofstream(assetsDir / "sprites" / (group + ".json"))
      << R"({"frames": {"red": {"x":0,"y":0,"w":32,"h":32},
                        "blue": {"x":32,"y":0,"w":32,"h":32, "border":[4,4,4,4]},
                        "outside": {"x":60,"y":0,"w":32,"h":32}}})";
}

}  // namespace engine::testing
