// Atlas baking: parallel rendering of frames, shelf packing, PNG and JSON output.
#include "atlas_baker.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "svg_render.h"

namespace triptych::art {

BakedGroup BakeGroup(const Group& group, int threads, std::vector<std::string>& problems) {
  BakedGroup baked;
  baked.name = group.name;
  // The slots are allocated before any thread starts. Each worker then writes only the slots of
  // the indices it drew, so the images need no lock; `problems` is shared and does.
  baked.images.resize(group.frames.size());
  std::atomic<size_t> next{0};
  std::mutex problemLock;
  auto worker = [&] {
    // The atomic increment hands out each index once, so a slow frame holds up one worker while
    // the others carry on. The order of reported problems can therefore vary between runs.
    for (size_t i = next++; i < group.frames.size(); i = next++) {
      const Frame& frame = group.frames[i];
      std::string error;
      auto image = RenderSvg(frame.svg, frame.width, frame.height, &error);
      if (image) {
        baked.images[i] = std::move(*image);
      } else {
        std::lock_guard lock(problemLock);
        problems.push_back(group.name + "/" + frame.name + ": " + error);
      }
    }
  };
  std::vector<std::thread> pool;
  // Counting starts at 1 because the calling thread works too: 4 threads means 3 spawned, and 0 or
  // less means the caller renders everything alone.
  for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(worker);
  worker();
  // All workers must have finished before the images are measured and packed below.
  for (auto& t : pool) t.join();

  std::vector<PixelSize> sizes;
  // Failed frames keep their default image and still get an entry, so that `rects[i]` goes on
  // matching `images[i]`.
  for (const Image& image : baked.images) sizes.push_back({image.width(), image.height()});
  baked.packing = PackShelves(sizes, kAtlasPadding, kAtlasMaxWidth);
  // An empty group still gets an atlas of 1 by 1 pixel.
  baked.atlas = Image(std::max(1, baked.packing.width), std::max(1, baked.packing.height));
  for (size_t i = 0; i < baked.images.size(); ++i) {
    baked.atlas.Blit(baked.images[i], baked.packing.rects[i].x, baked.packing.rects[i].y);
  }
  return baked;
}

// Frames without an image are skipped, and the ordered JSON type keeps the rest in group order,
// not sorted by name.
std::string ManifestJson(const Group& group, const BakedGroup& baked) {
  nlohmann::ordered_json frames = nlohmann::ordered_json::object();
  for (size_t i = 0; i < group.frames.size() && i < baked.images.size(); ++i) {
    if (baked.images[i].empty()) continue;
    const PackedRect& r = baked.packing.rects[i];
    nlohmann::ordered_json f = {{"x", r.x}, {"y", r.y}, {"w", r.width}, {"h", r.height}};
    if (group.frames[i].border) f["border"] = *group.frames[i].border;
    frames[group.frames[i].name] = f;
  }
  nlohmann::ordered_json doc = {{"frames", frames}};
  return doc.dump(1) + "\n";
}

namespace {

// A group of screen-sized pictures (the backgrounds, whole or the part of a screen behind a
// view) of which a screen shows one or two: an atlas of them all would be decoded whole for
// those, so each is a loose image of its own.
bool ScreenSized(const BakedGroup& baked) {
  constexpr long kScreenSizedPixels = 200 * 1000;
  // Without this test an empty group would fall through the loop and count as screen-sized.
  if (baked.images.empty()) return false;
  for (const Image& image : baked.images) {
    // One image below 200,000 pixels keeps the whole group in an atlas; 400 by 500 just reaches
    // the limit.
    if (long(image.width()) * long(image.height()) < kScreenSizedPixels) return false;
  }
  return true;
}

bool WriteLoose(const std::filesystem::path& dir, const Group& group, const BakedGroup& baked) {
  std::error_code ec;
  // Removing a file that does not exist is not an error, so a first bake passes through here
  // unharmed.
  std::filesystem::remove(dir / (group.name + ".png"), ec);  // an atlas of an older bake
  std::filesystem::remove(dir / (group.name + ".json"), ec);
  std::filesystem::create_directories(dir / group.name, ec);
  bool written = true;
  for (size_t i = 0; i < group.frames.size() && i < baked.images.size(); ++i) {
    if (baked.images[i].empty()) continue;
    // The write stands left of `&&` so that it still runs after an earlier failure; the other way
    // round, the first failure would skip all later pictures.
    written =
        baked.images[i].WritePng((dir / group.name / (group.frames[i].name + ".png")).string()) &&
        written;
  }
  return written;
}

}  // namespace

bool WriteGroup(const std::filesystem::path& dir, const Group& group, const BakedGroup& baked) {
  if (ScreenSized(baked)) return WriteLoose(dir, group, baked);
  const std::filesystem::path json = dir / (group.name + ".json");
  if (!baked.atlas.WritePng((dir / (group.name + ".png")).string())) return false;
  std::ofstream out(json, std::ios::binary | std::ios::trunc);
  out << ManifestJson(group, baked);
  // A failed open shows up here as well, since the stream stays in its failed state and the output
  // above does nothing.
  if (!out) {
    std::fprintf(stderr, "art_baker: cannot write %s\n", json.string().c_str());
    return false;
  }
  return true;
}

}  // namespace triptych::art
