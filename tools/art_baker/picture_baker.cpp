// Picture baking: the three whole renderings, one cut-out per part, and the part geometry.
#include "picture_baker.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <thread>

#include "svg_render.h"

namespace triptych::art {
namespace fs = std::filesystem;
namespace {

// The uncoloured look: white paper, every shape outlined in a light lilac ink.
constexpr const char* kMonoStyle =
    "<style>*{fill:#FFFFFF !important;stroke:#B7ABCF !important}"
    "[fill=\"none\"]{fill:none !important}[stroke=\"none\"]{stroke:none !important}</style>";

// Puts the mono rules just before the last closing tag. Their !important beats the drawing's own
// attributes and ordinary rules, while the attribute selectors, being more specific than *, keep
// fill="none" and stroke="none" empty. Text without a closing tag comes back unchanged.
std::string WithMonoStyle(const std::string& svg) {
  const size_t end = svg.rfind("</svg>");
  if (end == std::string::npos) return svg;
  return svg.substr(0, end) + kMonoStyle + svg.substr(end);
}

// Soft greys: luminance lifted towards white, so an unstarted picture reads as a hint.
Image Monochrome(const Image& full) {
  Image out = full;
  for (int i = 0; i < out.width() * out.height(); ++i) {
    const uint32_t p = out.data()[i];
    const uint32_t a = p >> 24;
    const uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;  // premultiplied
    const uint32_t l = (r * 299 + g * 587 + b * 114) / 1000;
    // In premultiplied terms white equals the alpha, so this mixes 55% luminance with 45% white.
    // Opaque black gives 255 * 45 / 100 = 114 and opaque white stays 255. The min keeps the
    // channel from exceeding its alpha, as premultiplied pixels require.
    const uint32_t v = std::min(a, (l * 55 + a * 45) / 100);
    out.data()[i] = (a << 24) | (v << 16) | (v << 8) | v;
  }
  return out;
}

// Scales every pixel of `image` by (1 - coverage alpha), premultiplied.
void CutOut(Image& image, const std::vector<uint8_t>& coverage) {
  for (size_t i = 0; i < coverage.size(); ++i) {
    if (coverage[i] == 0) continue;
    const uint32_t keep = 255 - coverage[i];
    const uint32_t p = image.data()[i];
    uint32_t out = 0;
    // All four channels shrink by the same factor, so the pixel stays premultiplied. Coverage 255
    // clears it; coverage 128 leaves an opaque alpha at 255 * 127 / 255 = 127.
    for (int shift = 0; shift < 32; shift += 8) out |= (((p >> shift) & 255) * keep / 255) << shift;
    image.data()[i] = out;
  }
}

// Adds `image`'s alpha to the union coverage (over operator).
void Cover(std::vector<uint8_t>& coverage, const Image& image) {
  for (size_t i = 0; i < coverage.size(); ++i) {
    const uint32_t a = image.data()[i] >> 24;
    // Two half-covered layers, 128 and 128, give 128 + 128 - 64 = 192. Full coverage stays at 255
    // whatever is added, so the byte cannot overflow.
    coverage[i] = uint8_t(coverage[i] + a - coverage[i] * a / 255);
  }
}

// Measurements of one part in canvas pixels. Measure leaves part.x and part.y alone; BakePicture
// fills them from the bounds.
struct Geometry {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive bounds of visible pixels
  PicturePart part;
};

// Bounds, the deepest point (two-pass chamfer distance) and the reach of one part.
Geometry Measure(const Image& image) {
  const int w = image.width(), h = image.height();
  Geometry g;
  // The bounds start inside out, so the first visible pixel sets them. If there is none, x1 stays
  // below x0, which BakePicture takes as hidden.
  g.x0 = w;
  g.y0 = h;
  std::vector<int> dist(size_t(w) * h, 0);
  constexpr int kBig = 1 << 28;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t a = image.alpha(x, y);
      if (a > 0) {
        g.x0 = std::min(g.x0, x), g.y0 = std::min(g.y0, y);
        g.x1 = std::max(g.x1, x), g.y1 = std::max(g.y1, y);
      }
      // Faint edge pixels widen the bounds above but count as outside here, so the deepest point
      // lies in the solid area, at alpha 128 or more.
      dist[size_t(y) * w + x] = a >= 128 ? kBig : 0;
    }
  auto at = [&](int x, int y) -> int& { return dist[size_t(y) * w + x]; };
  // Beyond the canvas the distance is 0, so a part that touches the border is measured from the
  // border as well.
  auto get = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : at(x, y); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (at(x, y) == 0) continue;
      // A straight step costs 3 and a diagonal one 4, close to the true ratio of 1 to 1.41 in
      // whole numbers. This pass may read only the left and upper neighbours, which it has already
      // settled.
      at(x, y) = std::min({at(x, y), get(x - 1, y) + 3, get(x, y - 1) + 3, get(x - 1, y - 1) + 4,
                           get(x + 1, y - 1) + 4});
    }
  int best = 0;
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x) {
      if (at(x, y) == 0) continue;
      // The second pass brings in distances from the right and below. Each value is final once set
      // here, so the maximum can be picked in the same loop; on a tie the lowest row wins, then
      // the rightmost pixel.
      at(x, y) = std::min({at(x, y), get(x + 1, y) + 3, get(x, y + 1) + 3, get(x + 1, y + 1) + 4,
                           get(x - 1, y + 1) + 4});
      if (at(x, y) > best) {
        best = at(x, y);
        g.part.pointX = x;
        g.part.pointY = y;
      }
    }
  // Back from thirds to pixels: the centre of a solid 5 by 5 square is at distance 9, so its
  // radius is 3. A part without solid pixels gets 0.
  g.part.radius = best / 3;
  double reach = 0;
  for (int y = g.y0; y <= g.y1; ++y)
    for (int x = g.x0; x <= g.x1; ++x)
      if (image.alpha(x, y) > 0)
        reach = std::max(reach, std::hypot(x - g.part.pointX, y - g.part.pointY));
  // Rounded up, so that a circle of this radius around the point takes in every visible pixel
  // position.
  g.part.reach = int(std::ceil(reach));
  return g;
}

// Both corners are inclusive, hence the + 1: columns 10 to 19 make an image 10 wide. The caller
// must pass bounds that lie within the image.
Image Crop(const Image& image, int x0, int y0, int x1, int y1) {
  Image out(x1 - x0 + 1, y1 - y0 + 1);
  for (int y = y0; y <= y1; ++y)
    std::memcpy(out.data() + size_t(y - y0) * out.width(),
                image.data() + size_t(y) * image.width() + x0, 4u * out.width());
  return out;
}

// Frames and images grow together, so one index serves both lists. The size has to be read before
// the image is moved away.
void AddFrame(BakedPicture& out, const std::string& name, Image image) {
  Frame frame;
  frame.name = name;
  frame.width = image.width();
  frame.height = image.height();
  frame.sources = {out.source.file};
  out.group.frames.push_back(std::move(frame));
  out.baked.images.push_back(std::move(image));
}

std::string Upper(std::string s) {
  // toupper is undefined for negative values, which a plain char may hold, so the cast is needed.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::vector<PictureSource> CollectPictures(const fs::path& picturesDir,
                                           std::vector<std::string>& problems) {
  std::vector<PictureSource> out;
  std::error_code ec;
  // A source tree without pictures is no problem; the empty list makes BakePictures succeed at
  // once.
  if (!fs::is_directory(picturesDir, ec)) return out;
  static const std::set<std::string> kCategories = {"classic",   "landscapes", "animals",
                                                    "interiors", "stilllife",  "cities"};
  static const std::regex filePattern(R"(^(\d+)_[a-z0-9_]+$)");
  static const std::regex partPattern(R"re(\bid\s*=\s*"p(\d+)")re");
  std::vector<fs::path> dirs;
  for (const auto& entry : fs::directory_iterator(picturesDir, ec))
    if (entry.is_directory()) dirs.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the output the same from run to run.
  std::sort(dirs.begin(), dirs.end());
  for (const fs::path& dir : dirs) {
    const std::string category = dir.filename().string();
    if (!kCategories.count(category)) {
      problems.push_back(dir.string() + ": not a picture category");
      continue;
    }
    // Keyed by number, so 10 comes after 9, which sorting by name would not give.
    std::map<int, fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
      std::smatch m;
      const std::string stem = entry.path().stem().string();
      if (!std::regex_match(stem, m, filePattern)) {
        problems.push_back(entry.path().string() + ": pictures are named <index>_<name>.svg");
        continue;
      }
      // The first file met keeps the index; the other is reported and left out.
      if (!files.emplace(std::stoi(m[1].str()), entry.path()).second)
        problems.push_back(entry.path().string() + ": index used twice");
    }
    int expected = 0;
    for (const auto& [index, file] : files) {
      // A gap ends the category: with 0, 1, 3 the last is not collected. The counter moves on
      // before the size check, so a picture dropped there does not count as a gap.
      if (index != expected++) {
        problems.push_back(dir.string() + ": picture indexes must run 0, 1, 2, ... without gaps");
        break;
      }
      std::ifstream in(file, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      PictureSource source;
      source.category = Upper(category);
      source.index = index;
      source.name = category + "/" + file.stem().string();
      source.group = "picture_" + category + "_" + std::to_string(index);
      source.file = file;
      source.svg = text.str();
      std::string error;
      auto size = SvgPixelSize(source.svg, &error);
      if (!size) {
        problems.push_back(file.string() + ": " + error);
        continue;
      }
      source.width = size->width;
      source.height = size->height;
      std::set<int> ids;
      for (auto it = std::sregex_iterator(source.svg.begin(), source.svg.end(), partPattern);
           it != std::sregex_iterator(); ++it)
        ids.insert(std::stoi((*it)[1].str()));
      source.parts = int(ids.size());
      // The ids are distinct and not negative, so they fill 0 to n - 1 exactly when the largest is
      // n - 1. For p0, p1, p3 the largest is 3 but n - 1 is 2. The picture is still collected
      // after this message.
      if (ids.empty() || *ids.rbegin() != source.parts - 1)
        problems.push_back(file.string() + ": part ids must run p0, p1, ... without gaps");
      else if (source.parts < kMinParts || source.parts > kMaxParts)
        problems.push_back(file.string() + ": " + std::to_string(source.parts) + " parts, want " +
                           std::to_string(kMinParts) + ".." + std::to_string(kMaxParts));
      out.push_back(std::move(source));
    }
  }
  return out;
}

// Renders one picture into frames, part geometry and a packed atlas. On failure it reports the
// reason and returns what it has so far, with no parts listed, so callers can still walk the
// result.
BakedPicture BakePicture(const PictureSource& source, std::vector<std::string>& problems) {
  BakedPicture out;
  out.source = source;
  out.group.name = source.group;
  out.baked.name = source.group;
  const int w = source.width, h = source.height;
  std::string error;
  auto fail = [&](const std::string& what) {
    problems.push_back(source.file.string() + ": " + what);
    return out;
  };
  const std::optional<SvgDocument> colour = SvgDocument::Parse(source.svg, &error);
  // The second parse runs only if the first succeeded, so `error` keeps the message of the step
  // that failed.
  const std::optional<SvgDocument> mono =
      colour ? SvgDocument::Parse(WithMonoStyle(source.svg), &error) : std::nullopt;
  if (!colour || !mono) return fail(error);
  auto full = colour->Render("", w, h, &error);
  auto line = full ? mono->Render("", w, h, &error) : std::nullopt;
  if (!full || !line) return fail(error);
  // Has to come before the next line, which moves the full rendering away.
  Image grey = Monochrome(*full);
  // The three whole renderings take indexes 0 to 2, and part i follows at 3 + i. BakePictures and
  // PictureSheet count on this order.
  AddFrame(out, "full", std::move(*full));
  AddFrame(out, "mono", std::move(*line));
  AddFrame(out, "monochrome", std::move(grey));

  // Parts from the top of the paint order down, each cut by everything painted above it.
  std::vector<Image> parts(size_t(source.parts));
  std::vector<uint8_t> above(size_t(w) * h, 0);
  for (int i = source.parts - 1; i >= 0; --i) {
    auto image = mono->Render("#p" + std::to_string(i), w, h, &error);
    if (!image) return fail("part p" + std::to_string(i) + ": " + error);
    // Cut a copy, because Cover needs the part's uncut alpha. Over coverage 128, an opaque part
    // must raise it to 255; its cut alpha of 127 would give only 192.
    Image visible = *image;
    CutOut(visible, above);
    Cover(above, *image);
    parts[size_t(i)] = std::move(visible);
  }
  for (int i = 0; i < source.parts; ++i) {
    Geometry g = Measure(parts[size_t(i)]);
    if (g.x1 < g.x0 || g.part.radius == 0) {
      problems.push_back(source.file.string() + ": part p" + std::to_string(i) +
                         " is hidden by the parts above it");
      // A hidden part still gets a frame, one pixel from the canvas corner, so the later parts
      // keep their indexes.
      g = Geometry{0, 0, 0, 0, {}};
    }
    // Position of the crop on the canvas. The point also stays in canvas coordinates and is not
    // relative to the crop.
    g.part.x = g.x0;
    g.part.y = g.y0;
    out.parts.push_back(g.part);
    AddFrame(out, "part_" + std::to_string(i), Crop(parts[size_t(i)], g.x0, g.y0, g.x1, g.y1));
  }
  std::vector<PixelSize> sizes;
  for (const Image& image : out.baked.images) sizes.push_back({image.width(), image.height()});
  out.baked.packing = PackShelves(sizes, kAtlasPadding, kAtlasMaxWidth);
  out.baked.atlas =
      Image(std::max(1, out.baked.packing.width), std::max(1, out.baked.packing.height));
  for (size_t i = 0; i < out.baked.images.size(); ++i)
    out.baked.atlas.Blit(out.baked.images[i], out.baked.packing.rects[i].x,
                         out.baked.packing.rects[i].y);
  return out;
}

// The result tells only whether the files were written. Faults in the sources or the catalogue go
// to `problems`, so an unreadable catalogue bakes nothing and still returns true.
bool BakePictures(const fs::path& picturesDir, const fs::path& out, int threads,
                  std::vector<BakedPicture>& baked, std::vector<std::string>& problems) {
  std::vector<PictureSource> sources = CollectPictures(picturesDir, problems);
  if (sources.empty()) return true;
  nlohmann::json catalogue;
  const fs::path cataloguePath = picturesDir / "catalogue.json";
  try {
    std::ifstream in(cataloguePath);
    catalogue = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    problems.push_back(cataloguePath.string() + ": " + e.what());
    return true;
  }
  // Sized before the threads start: each worker fills its own slot, and growing the vector
  // meanwhile would move the slots.
  baked.resize(sources.size());
  std::atomic<size_t> next{0};
  std::mutex lock;
  auto worker = [&] {
    // The atomic counter hands out each index once. Results land by index, so their order does not
    // depend on which thread finishes first.
    for (size_t i = next++; i < sources.size(); i = next++) {
      std::vector<std::string> mine;
      baked[i] = BakePicture(sources[i], mine);
      // The lock covers only this append, not the slow bake, and keeps one picture's messages
      // together.
      std::lock_guard guard(lock);
      problems.insert(problems.end(), mine.begin(), mine.end());
    }
  };
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread works too: 4 threads means 3 started here.
  for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();

  bool written = true;
  nlohmann::ordered_json pictures = nlohmann::ordered_json::array();
  const nlohmann::json& entries = catalogue.value("pictures", nlohmann::json::object());
  for (const BakedPicture& picture : baked) {
    written = WriteGroup(out, picture.group, picture.baked) && written;
    // Entries are keyed by category and file stem, as in "animals/3_red_barn". Without an entry
    // the atlas is written but the manifest leaves the picture out.
    const auto entry = entries.find(picture.source.name);
    if (entry == entries.end()) {
      problems.push_back(cataloguePath.string() + ": no entry for " + picture.source.name);
      continue;
    }
    nlohmann::ordered_json p;
    p["name"] = picture.source.name;
    p["group"] = picture.source.group;
    p["category"] = picture.source.category;
    p["index"] = picture.source.index;
    p["width"] = picture.source.width;
    p["height"] = picture.source.height;
    // Numbers absent from the entry become 0.
    for (const char* key : {"coins", "release", "return", "refresh"}) p[key] = entry->value(key, 0);
    p["faces"] = entry->value("faces", nlohmann::json::array());
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (size_t i = 0; i < picture.parts.size(); ++i) {
      const PicturePart& part = picture.parts[i];
      // Skips the three whole renderings; width and height are those of the cropped part.
      const Image& image = picture.baked.images[3 + i];
      parts.push_back({{"x", part.x},
                       {"y", part.y},
                       {"w", image.width()},
                       {"h", image.height()},
                       {"point", {part.pointX, part.pointY}},
                       {"radius", part.radius},
                       {"reach", part.reach}});
    }
    p["parts"] = std::move(parts);
    pictures.push_back(std::move(p));
  }
  // The check the other way round: an entry whose picture was not collected is reported.
  for (const auto& [name, value] : entries.items()) {
    const bool found = std::any_of(baked.begin(), baked.end(),
                                   [&](const BakedPicture& b) { return b.source.name == name; });
    if (!found) problems.push_back(cataloguePath.string() + ": " + name + " has no picture");
  }
  nlohmann::ordered_json doc;
  doc["categories"] = catalogue.value("categories", nlohmann::json::array());
  doc["pictures"] = std::move(pictures);
  std::ofstream manifest(out / "pictures.json", std::ios::binary | std::ios::trunc);
  manifest << doc.dump(1) << "\n";
  if (!manifest) {
    problems.push_back((out / "pictures.json").string() + ": cannot write");
    written = false;
  }
  return written;
}

Image PictureSheet(const std::vector<BakedPicture>& pictures, int cell) {
  const int columns = std::max<int>(1, int(pictures.size()));
  const int perRow = std::min(columns, 8);
  // Rounds up: 10 pictures at 8 per row need 2 blocks, each with three rows for the whole
  // renderings. An empty list counts as one column, so the divisor is not 0.
  const int blocks = (columns + perRow - 1) / perRow;
  const int pitch = cell + 12;
  Image sheet(perRow * pitch + 12, blocks * (3 * pitch + 24) + 12);
  for (uint32_t& p : std::span(sheet.data(), size_t(sheet.width()) * sheet.height()))
    p = 0xFFEDE6F6u;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int bx = 12 + int(i % perRow) * pitch;
    const int by = 12 + int(i / perRow) * (3 * pitch + 24);
    // The size test covers a picture whose bake failed before it had any images.
    for (int k = 0; k < 3 && k < int(pictures[i].baked.images.size()); ++k) {
      const Image& src = pictures[i].baked.images[size_t(k)];
      if (src.empty()) continue;
      // Box-filter scaling (premultiplied), then over the sheet's white card.
      Image small(cell, cell);
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
          // The source columns behind one cell column: from width 600 to 200, x = 1 averages
          // columns 3 to 5. When enlarging, the range could be empty, so at least one column is
          // taken. Both axes scale on their own, so a picture that is not square is stretched.
          const int sx0 = x * src.width() / cell,
                    sx1 = std::max(sx0 + 1, (x + 1) * src.width() / cell);
          const int sy0 = y * src.height() / cell,
                    sy1 = std::max(sy0 + 1, (y + 1) * src.height() / cell);
          uint64_t sum[4] = {0, 0, 0, 0};
          for (int yy = sy0; yy < sy1; ++yy)
            for (int xx = sx0; xx < sx1; ++xx) {
              const uint32_t p = src.at(xx, yy);
              for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 255;
            }
          const uint64_t n = uint64_t(sx1 - sx0) * (sy1 - sy0);
          const uint32_t a = uint32_t(sum[3] / n);
          uint32_t out = 0xFF000000u;
          // Adds the white that shows through: a channel of 100 at alpha 128 becomes 100 + 127 =
          // 227. A premultiplied average does not exceed the average alpha, so the sum stays
          // within 255 and does not spill into the next channel.
          for (int c = 0; c < 3; ++c) out |= uint32_t(sum[c] / n + (255 - a)) << (8 * c);
          small.data()[size_t(y) * cell + x] = out;
        }
      sheet.Blit(small, bx, by + k * pitch);
    }
  }
  return sheet;
}

}  // namespace triptych::art
