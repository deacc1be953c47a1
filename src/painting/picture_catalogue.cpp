// The picture catalogue: parsing pictures.json into rows of definitions and templates.

#include "painting/picture_catalogue.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/io/folder.h"
#include "platform/log.h"
#include "services/platform_access.h"

namespace triptych {
namespace {

// Turns the catalogue JSON into picture definitions and templates that point at each other, and
// sorts the definitions into one row per category. EnsureLoaded reads the file once and passes its
// text to LoadFromJson, which starts from an empty catalogue and empties it again on failure. Rows
// and lookups hand out pointers into the catalogue's own containers, so Clear or another load
// invalidates whatever callers still hold.
bool CategoryFromName(const std::string& name, PictureCategory& out) {
  for (int i = 0; i <= 7; ++i) {
    const auto c = static_cast<PictureCategory>(i);
    if (name == CategoryName(c)) {
      out = c;
      return true;
    }
  }
  return false;
}

// Rows are stored by category value 0..5; everything else reads the ANIMALS row.
int RowOf(PictureCategory category) {
  const int v = static_cast<int>(category);
  return v >= 0 && v <= 5 ? v : static_cast<int>(PictureCategory::ANIMALS);
}

// The order faces are listed in previews and unlocked by pictures.
constexpr const char* kFaceColours[] = {"GREEN",  "PURPLE", "BLUE", "ORANGE",
                                        "YELLOW", "RED",    "PINK", "COLORFUL"};

}  // namespace

PictureCatalogue& PictureCatalogue::Instance() {
  static PictureCatalogue catalogue;
  return catalogue;
}

void PictureCatalogue::Clear() {
  templates_.clear();
  pictures_.clear();
  // The rows hold plain pointers into pictures_, so they have to be emptied together with it.
  for (auto& row : rows_) row.clear();
  categories_.clear();
  loaded_ = false;
}

void PictureCatalogue::EnsureLoaded() {
  if (loaded_) return;
  // Set before reading, so a missing folder or file is tried and warned about once, not on every
  // call. Clear allows another attempt.
  loaded_ = true;
  const std::string content = platform_access::ContentFolder();
  if (content.empty()) return;
  engine::Folder folder(content, engine::Folder::Access::ReadOnly);
  auto text = folder.ReadText("sprites/pictures.json");
  if (!text) {
    engine::log::Warning("no picture catalogue (sprites/pictures.json) in " + content);
    return;
  }
  LoadFromJson(*text, "sprites/pictures.json");
}

// Categories without a face set give an empty name, which makes the loader ignore any faces listed
// for their pictures.
std::string PictureCatalogue::FaceGroup(PictureCategory category) {
  switch (category) {
    case PictureCategory::CLASSIC:
      return "faces_classic";
    case PictureCategory::LANDSCAPES:
      return "faces_landscapes";
    case PictureCategory::ANIMALS:
      return "faces_animals";
    case PictureCategory::INTERIORS:
      return "faces_interiors";
    default:
      return {};
  }
}

bool PictureCatalogue::LoadFromJson(std::string_view json, std::string_view source) {
  Clear();
  // Clear has just reset the flag; without setting it again, the next EnsureLoaded would replace
  // this text's pictures with those of the content folder.
  loaded_ = true;
  try {
    const auto doc = nlohmann::json::parse(json);
    for (const auto& c : doc.value("categories", nlohmann::json::array())) {
      CategoryInfo info;
      if (!CategoryFromName(c.at("category").get<std::string>(), info.category)) continue;
      info.tile = c.value("tile", 0);
      const auto chest = c.value("chest", nlohmann::json::object());
      info.chest = {chest.value("coins", 0), chest.value("release", 0), chest.value("return", 0),
                    chest.value("refresh", 0)};
      categories_.push_back(info);
    }
    for (const auto& p : doc.at("pictures")) {
      PictureCategory category;
      // Values above 5 have no row of their own, and RowOf would put them among the animals, so
      // such pictures are skipped with a warning.
      if (!CategoryFromName(p.at("category").get<std::string>(), category) ||
          static_cast<int>(category) > 5) {
        engine::log::Warning(std::string(source) + ": picture of an unknown category skipped");
        continue;
      }
      // A deque does not move its elements when it grows at the end, so the addresses of t and s
      // stored below stay valid as more pictures follow. A vector would break them.
      PictureTemplate& t = templates_.emplace_back();
      t.Category = category;
      t.Index = p.at("index").get<int>();
      t.group = p.at("group").get<std::string>();
      t.width = p.value("width", 720);
      t.height = p.value("height", 720);
      for (const auto& part : p.at("parts")) {
        PartGeometry g;
        g.x = part.at("x");
        g.y = part.at("y");
        g.w = part.at("w");
        g.h = part.at("h");
        g.pointX = part.at("point").at(0);
        g.pointY = part.at("point").at(1);
        g.radius = part.value("radius", 0);
        g.reach = part.value("reach", 0);
        t.parts.push_back(g);
      }
      PictureScriptable& s = pictures_.emplace_back();
      s.category = category;
      s.index = t.Index;
      s.coinsReward = p.value("coins", 0);
      s.releaseReward = p.value("release", 0);
      s.returnReward = p.value("return", 0);
      s.refreshReward = p.value("refresh", 0);
      // Counted after the parts loop; any earlier and the new template would still have no parts.
      s.MaxPoints = t.PointCount();
      const std::string faces = FaceGroup(category);
      if (!faces.empty()) {
        // Each symbol unlocks all eight colours before the next symbol starts: faces [3, 7] in
        // CLASSIC give 16 names, from "faces_classic/GREEN_3" to "faces_classic/COLORFUL_7".
        for (int symbol : p.value("faces", std::vector<int>{}))
          for (const char* colour : kFaceColours)
            s.customSprites.push_back(faces + "/" + colour + "_" + std::to_string(symbol));
      }
      s.PaintPrefab = &t;
      t.scriptable = &s;
      rows_[RowOf(category)].push_back(&s);
    }
    for (auto& row : rows_) {
      std::stable_sort(row.begin(), row.end(),
                       [](const PictureScriptable* a, const PictureScriptable* b) {
                         return a->index < b->index;
                       });
      for (size_t i = 0; i < row.size(); ++i) {
        // Position and index should agree after sorting. Indices 0, 1, 3 warn at position 2, and
        // so does the duplicate in 0, 1, 1; the row is kept either way.
        if (row[i]->index != static_cast<int>(i))
          engine::log::Warning(std::string(source) + ": " + CategoryName(row[i]->category) +
                               " row has a gap at index " + std::to_string(i));
      }
    }
  } catch (const std::exception& e) {
    engine::log::Warning(std::string(source) + ": broken picture catalogue: " + e.what());
    // A parse error or a missing required field drops the whole catalogue, so no half-built
    // picture is left behind. The flag set next prevents a retry.
    Clear();
    loaded_ = true;
    return false;
  }
  return true;
}

const std::vector<PictureScriptable*>& PictureCatalogue::Row(PictureCategory category) const {
  return rows_[RowOf(category)];
}

// Null when the JSON lists no entry for the category; of duplicates, the first counts.
const CategoryInfo* PictureCatalogue::Category(PictureCategory category) const {
  for (const CategoryInfo& c : categories_)
    if (c.category == category) return &c;
  return nullptr;
}

std::vector<PictureTemplate*> PictureCatalogue::Templates() {
  std::vector<PictureTemplate*> out;
  for (PictureTemplate& t : templates_) out.push_back(&t);
  return out;
}

}  // namespace triptych
