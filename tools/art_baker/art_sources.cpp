// Art source discovery: folders become atlases, face sets are composed per colour list.
#include "art_sources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "svg_render.h"

namespace triptych::art {
namespace fs = std::filesystem;
namespace {

// The shift gives 4 * 1,048,576 = 4,194,304 bytes; a file of exactly that size is still read,
// because the check rejects only larger ones.
constexpr size_t kMaxSourceBytes = 4u << 20;

// Each empty result comes with an entry in `problems`, so callers can skip the file without
// reporting it again.
std::optional<std::string> ReadText(const fs::path& path, std::vector<std::string>& problems) {
  std::error_code ec;
  const auto bytes = fs::file_size(path, ec);
  if (ec || bytes > kMaxSourceBytes) {
    problems.push_back(path.string() + ": missing or too large");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open leaves the stream in a failed state and ends up here. An empty file passes and
  // yields an empty string.
  if (!in.good() && !in.eof()) {
    problems.push_back(path.string() + ": unreadable");
    return std::nullopt;
  }
  return text.str();
}

// A folder that cannot be opened gives an empty list, not an error, because the iterator is built
// with an error code. The extension test is case-sensitive, so "a.SVG" is passed over silently.
std::vector<fs::path> SvgFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".svg")
      files.push_back(entry.path());
  }
  // Directory iteration has no guaranteed order; sorting keeps the frame order, and with it the
  // atlas layout, the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<fs::path> SubFolders(const fs::path& dir) {
  std::vector<fs::path> dirs;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_directory()) dirs.push_back(entry.path());
  }
  std::sort(dirs.begin(), dirs.end());
  return dirs;
}

// A file with a bad name, unreadable text or no usable size costs only its own frame: it is
// reported and the loop goes on, so one run lists the problems of the whole folder.
Group PlainGroup(const fs::path& dir, std::vector<std::string>& problems) {
  Group group;
  group.name = dir.filename().string();
  static const std::regex namePattern(R"(^[a-z0-9_]+$)");
  for (const fs::path& file : SvgFiles(dir)) {
    if (!std::regex_match(file.stem().string(), namePattern)) {
      problems.push_back(file.string() + ": sprite names are lower_snake_case");
      continue;
    }
    auto text = ReadText(file, problems);
    if (!text) continue;
    std::string error;
    auto size = SvgPixelSize(*text, &error);
    if (!size) {
      problems.push_back(file.string() + ": " + error);
      continue;
    }
    Frame frame;
    frame.name = file.stem().string();
    // The text is moved here, so the size has to be taken from it beforehand and the nine-slice
    // lookup below has to read `frame.svg`.
    frame.svg = std::move(*text);
    frame.width = size->width;
    frame.height = size->height;
    frame.border = NineSlice(frame.svg);
    frame.sources = {file};
    group.frames.push_back(std::move(frame));
  }
  return group;
}

// Symbols are named "<index>_<what>.svg"; the index decides the frame name.
std::map<int, fs::path> SymbolFiles(const fs::path& dir, std::vector<std::string>& problems) {
  std::map<int, fs::path> symbols;
  static const std::regex pattern(R"(^(\d+)_[a-z0-9_]+$)");
  for (const fs::path& file : SvgFiles(dir)) {
    const std::string stem = file.stem().string();
    std::smatch match;
    if (!std::regex_match(stem, match, pattern)) {
      problems.push_back(file.string() + ": symbol files are named <index>_<name>.svg");
      continue;
    }
    // The index is compared as a number, so "7_leaf" and "07_star" collide although their file
    // names differ. The map also puts 2 before 10, which sorting by file name would not.
    const int index = std::atoi(match[1].str().c_str());
    // On a duplicate, emplace keeps the file that came first in sorted order and the later one is
    // only reported.
    if (!symbols.emplace(index, file).second) {
      problems.push_back(file.string() + ": index " + match[1].str() + " is used twice");
    }
  }
  int expected = 0;
  for (const auto& [index, file] : symbols) {
    // `expected` advances with each comparison. With indices 0, 1, 3 the third step compares 3
    // with 2, reports the gap once and stops; the map is still returned with all its entries.
    if (index != expected++) {
      problems.push_back(dir.string() + ": symbol indices must run 0, 1, 2, ... without gaps");
      break;
    }
  }
  return symbols;
}

// Builds one frame per pair of colour and symbol, colour by colour: two colours and three symbols
// give six frames, the first three in the first colour. Symbols are read once up front and reused
// for each colour.
Group FaceGroup(const fs::path& dir, const FacePalette& palette,
                const std::map<std::string, std::string>& backings, const fs::path& backingDir,
                std::vector<std::string>& problems) {
  Group group;
  group.name = "faces_" + dir.filename().string();
  group.faces = true;
  std::vector<std::pair<int, std::string>> symbols;
  std::vector<fs::path> symbolPaths;
  for (const auto& [index, file] : SymbolFiles(dir, problems)) {
    auto text = ReadText(file, problems);
    if (!text) continue;
    // Both vectors grow only after a successful read, so position i means the same symbol in each
    // of them.
    symbols.emplace_back(index, std::move(*text));
    symbolPaths.push_back(file);
  }
  for (const FaceColor& color : palette.colors) {
    auto backing = backings.find(color.name);
    if (backing == backings.end()) continue;  // reported once by the caller
    for (size_t i = 0; i < symbols.size(); ++i) {
      Frame frame;
      // The name uses the index from the file name, not the position i. If symbol 1 could not be
      // read, symbol 2 sits at position 1 but its frames still end in "_2".
      frame.name = color.name + "_" + std::to_string(symbols[i].first);
      frame.svg = ComposeFace(palette, color, backing->second, symbols[i].second);
      frame.width = frame.height = palette.size;
      frame.sources = {backingDir / (color.name + ".svg"), symbolPaths[i]};
      group.frames.push_back(std::move(frame));
    }
  }
  return group;
}

// Without a valid palette no face set is built. Backings are loaded once for all sets, so a
// missing one is reported a single time and FaceGroup just skips its colour.
void CollectFaces(const fs::path& facesDir, Collected& out) {
  auto palette = LoadPalette(facesDir, out.problems);
  if (!palette) return;
  const fs::path backingDir = facesDir / "backings";
  std::map<std::string, std::string> backings;
  for (const FaceColor& color : palette->colors) {
    auto text = ReadText(backingDir / (color.name + ".svg"), out.problems);
    if (text) backings[color.name] = std::move(*text);
  }
  for (const fs::path& dir : SubFolders(facesDir)) {
    if (dir.filename() == "backings") continue;
    Group group = FaceGroup(dir, *palette, backings, backingDir, out.problems);
    // An empty face set is reported and still added to the groups, whereas CollectArt drops an
    // empty plain group.
    if (group.frames.empty()) out.problems.push_back(dir.string() + ": a face set without symbols");
    out.groups.push_back(std::move(group));
  }
}

}  // namespace

// The value must be four unsigned whole numbers separated by whitespace: "12 8 12 8" gives {12, 8,
// 12, 8}, while three numbers or a negative one count as no border at all.
std::optional<std::array<int, 4>> NineSlice(std::string_view svg) {
  static const std::regex pattern(R"(data-nine-slice\s*=\s*"\s*(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s*")");
  std::match_results<std::string_view::const_iterator> match;
  const std::string_view head = SvgRootTag(svg);
  if (!std::regex_search(head.begin(), head.end(), match, pattern)) return std::nullopt;
  std::array<int, 4> border{};
  // match[0] is the whole attribute, so the four captured numbers start at match[1].
  for (int i = 0; i < 4; ++i) border[i] = std::atoi(match[i + 1].str().c_str());
  return border;
}

std::optional<FacePalette> LoadPalette(const fs::path& facesDir,
                                       std::vector<std::string>& problems) {
  const fs::path path = facesDir / "palette.json";
  auto text = ReadText(path, problems);
  if (!text) return std::nullopt;
  FacePalette palette;
  // A syntax error, a missing key or a value of the wrong type throws inside this block and
  // becomes one problem entry that names palette.json.
  try {
    const auto doc = nlohmann::json::parse(*text);
    palette.size = doc.at("size").get<int>();
    palette.stroke = doc.at("stroke").get<double>();
    for (const auto& c : doc.at("colors")) {
      palette.colors.push_back({c.at("name").get<std::string>(), c.at("main").get<std::string>(),
                                c.at("dark").get<std::string>(), c.at("light").get<std::string>()});
    }
    auto css = ReadText(facesDir / doc.at("stylesheet").get<std::string>(), problems);
    auto defs = ReadText(facesDir / doc.at("defs").get<std::string>(), problems);
    // Both files are read before this test, so if both are missing both are reported. ReadText has
    // already added the entries, hence the silent return.
    if (!css || !defs) return std::nullopt;
    palette.css = std::move(*css);
    palette.defs = SvgBody(*defs);
  } catch (const std::exception& e) {
    problems.push_back(path.string() + ": " + e.what());
    return std::nullopt;
  }
  if (palette.size <= 0 || palette.size > 1024 || palette.colors.empty()) {
    problems.push_back(path.string() + ": size must be 1..1024 and colours must not be empty");
    return std::nullopt;
  }
  return palette;
}

Collected CollectArt(const fs::path& artDir) {
  Collected out;
  std::error_code ec;
  // SubFolders would turn a missing folder into an empty list, so it has to be caught here to
  // count as a problem.
  if (!fs::is_directory(artDir, ec)) {
    out.problems.push_back(artDir.string() + ": no such folder");
    return out;
  }
  for (const fs::path& dir : SubFolders(artDir)) {
    if (dir.filename() == "faces") {
      CollectFaces(dir, out);
    } else if (dir.filename() == "pictures") {
      continue;  // baked on their own (picture_baker.h)
    } else {
      Group group = PlainGroup(dir, out.problems);
      // A folder that yields no frames, for example one without SVG files, makes no group and adds
      // no problem of its own.
      if (!group.frames.empty()) out.groups.push_back(std::move(group));
    }
  }
  return out;
}

}  // namespace triptych::art
