#pragma once
// Every picture of the game and every category's chest, read once per process from the
// baked sprites/pictures.json (the authored catalogue merged with the art baker's part
// geometry). Definitions and templates live here for the whole process, as authored
// assets do; scenes point into them.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "painting/picture_scriptable.h"
#include "painting/picture_template.h"

namespace triptych {

// What a category's chest holds.
struct ChestContents {
  int coins = 0;
  int release = 0;
  int return_ = 0;
  int refresh = 0;
};

struct CategoryInfo {
  PictureCategory category = PictureCategory::ANIMALS;
  int tile = 0;  // the gallery tile's number; tile 0 is open from the start
  ChestContents chest;
};

class PictureCatalogue {
 public:
  static PictureCatalogue& Instance();

  // Reads "sprites/pictures.json" of the content folder the first time; a missing or
  // broken file leaves the catalogue empty with a warning (the game goes on without
  // pictures).
  void EnsureLoaded();
  // Replaces the catalogue with this JSON text (tests, tools). False (and empty) on
  // broken input.
  bool LoadFromJson(std::string_view json, std::string_view source);
  void Clear();

  // The row of a category in display order; SPACE, DEFAULT and any other value give the
  // ANIMALS row.
  const std::vector<PictureScriptable*>& Row(PictureCategory category) const;
  const std::vector<CategoryInfo>& categories() const { return categories_; }
  const CategoryInfo* Category(PictureCategory category) const;
  std::vector<PictureTemplate*> Templates();

  // The face set a category's pictures unlock ("faces_animals"), empty for none.
  static std::string FaceGroup(PictureCategory category);

 private:
  bool loaded_ = false;
  std::deque<PictureTemplate> templates_;
  std::deque<PictureScriptable> pictures_;
  std::vector<PictureScriptable*> rows_[6];
  std::vector<CategoryInfo> categories_;
};

}  // namespace triptych
