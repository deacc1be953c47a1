// Picture definitions: progress counts and the claimed flag.

#include "painting/picture_scriptable.h"

#include "painting/picture_template.h"
#include "services/platform_access.h"

namespace triptych {

// Answers how far a picture is painted and whether its reward was claimed. Progress comes from the
// definition's own record if it has one, else from its template, else from an empty list that is
// static so the returned reference stays valid.
const std::vector<int>& PictureScriptable::ActualInfo() const {
  static const std::vector<int> kNone;
  if (actualInfo) return actualInfo->data;
  if (PaintPrefab != nullptr) return PaintPrefab->currentData.data;
  return kNone;
}

int PictureScriptable::FilledPoints() const { return static_cast<int>(ActualInfo().size()); }

// Index 3 of ANIMALS gives "ANIMALS_3_claimed". Renaming a category or renumbering pictures would
// detach the flags already stored.
std::string PictureScriptable::ClaimedKey() const {
  return std::string(CategoryName(category)) + "_" + std::to_string(index) + "_claimed";
}

// A key that was never written reads as 0, so the picture counts as unclaimed.
bool PictureScriptable::Claimed() const { return platform_access::GetInt(ClaimedKey(), 0) == 1; }

void PictureScriptable::SetClaimed(bool value) const {
  platform_access::SetInt(ClaimedKey(), value ? 1 : 0);
}

const char* CategoryName(PictureCategory category) {
  switch (category) {
    case PictureCategory::CLASSIC:
      return "CLASSIC";
    case PictureCategory::LANDSCAPES:
      return "LANDSCAPES";
    case PictureCategory::ANIMALS:
      return "ANIMALS";
    case PictureCategory::INTERIORS:
      return "INTERIORS";
    case PictureCategory::STILLLIFE:
      return "STILLLIFE";
    case PictureCategory::CITIES:
      return "CITIES";
    case PictureCategory::SPACE:
      return "SPACE";
    case PictureCategory::DEFAULT:
      return "DEFAULT";
  }
  return "DEFAULT";
}

}  // namespace triptych
