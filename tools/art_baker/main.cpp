// art_baker: renders the SVG art sources into PNG atlases with JSON frame manifests.
// Usage: art_baker --src assets/art --out DIR/sprites [--sheets DIR] [--threads N]
//        art_baker --icon FILE.svg --name NAME --out DIR   (the application icon, hicolor sizes)

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "atlas_baker.h"
#include "contact_sheet.h"
#include "icon_baker.h"
#include "picture_baker.h"

namespace {

namespace fs = std::filesystem;
using namespace triptych::art;

// Drives a bake from the command line, either of one icon or of the whole art tree. For the tree,
// CollectArt yields groups, each is baked and written in turn, the pictures follow, and the
// optional sheets come last because they need the finished images. Problems gather in one list
// that is printed at the end. The exit code is 2 for wrong usage, 1 for a failure or a listed
// problem, and 0 otherwise.
int Usage() {
  std::fprintf(stderr,
               "usage: art_baker --src DIR --out DIR [--sheets DIR] [--threads N]\n"
               "       art_baker --icon FILE.svg --name NAME --out DIR\n");
  return 2;
}

// A sheet that cannot be written is reported by WritePng on stderr and does not change the exit
// code.
void WriteSheets(const fs::path& dir, const Group& group, const BakedGroup& baked,
                 const Image& tileBody) {
  ContactSheet(group, baked, 160).WritePng((dir / (group.name + "_sheet.png")).string());
  if (!group.faces) return;
  FaceSheet(group, baked, tileBody, 120, false)
      .WritePng((dir / (group.name + "_play.png")).string());
  FaceSheet(group, baked, tileBody, 120, true)
      .WritePng((dir / (group.name + "_grey.png")).string());
}

}  // namespace

int main(int argc, char** argv) {
  fs::path src, out, sheets, icon;
  std::string iconName;
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Each option takes a value, so this one test keeps every argv[++i] below in range.
    if (i + 1 >= argc) return Usage();
    if (arg == "--src")
      src = argv[++i];
    else if (arg == "--out")
      out = argv[++i];
    else if (arg == "--sheets")
      sheets = argv[++i];
    else if (arg == "--icon")
      icon = argv[++i];
    else if (arg == "--name")
      iconName = argv[++i];
    else if (arg == "--threads")
      threads = std::max(1, std::atoi(argv[++i]));
    else
      return Usage();
  }
  if (!icon.empty()) {
    if (iconName.empty() || out.empty()) return Usage();
    std::string error;
    if (!BakeIcon(icon, iconName, out, &error)) {
      std::fprintf(stderr, "art_baker: %s\n", error.c_str());
      return 1;
    }
    std::printf("art_baker: icon %s in %zu sizes\n", iconName.c_str(), IconSizes().size());
    return 0;
  }
  if (src.empty() || out.empty()) return Usage();
  std::error_code ec;
  fs::create_directories(out, ec);
  if (!sheets.empty()) fs::create_directories(sheets, ec);

  Collected art = CollectArt(src);
  std::vector<BakedGroup> baked;
  Image tileBody;
  bool written = true;
  for (const Group& group : art.groups) {
    baked.push_back(BakeGroup(group, threads, art.problems));
    // WriteGroup stands left of && so that it still runs after an earlier group has failed.
    written = WriteGroup(out, group, baked.back()) && written;
    if (group.name == "tiles") {
      // Frames and images share their index, so the position of the "body" frame also finds its
      // image.
      for (size_t i = 0; i < group.frames.size(); ++i)
        if (group.frames[i].name == "body") tileBody = baked.back().images[i];
    }
    std::printf("art_baker: %s: %zu frames, %dx%d\n", group.name.c_str(), group.frames.size(),
                baked.back().atlas.width(), baked.back().atlas.height());
  }
  std::vector<BakedPicture> pictures;
  written = BakePictures(src / "pictures", out, threads, pictures, art.problems) && written;
  std::printf("art_baker: %zu pictures\n", pictures.size());
  if (!sheets.empty()) {
    for (size_t i = 0; i < art.groups.size(); ++i)
      WriteSheets(sheets, art.groups[i], baked[i], tileBody);
    if (!pictures.empty())
      PictureSheet(pictures, 200).WritePng((sheets / "pictures_sheet.png").string());
  }
  for (const std::string& problem : art.problems)
    std::fprintf(stderr, "art_baker: %s\n", problem.c_str());
  return art.problems.empty() && written ? 0 : 1;
}
