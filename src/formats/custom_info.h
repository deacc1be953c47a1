#pragma once
// The tile style record: the chosen style and, per picture category, the unlocked faces and
// whether the unlocked style has been seen.

#include <cstdint>

#include "formats/picture_records.h"

namespace triptych {

struct CustomInfo {
  PictureCategory SavedCategory = PictureCategory::DEFAULT;
  std::int32_t ClassicAmount = 0;
  std::int32_t LandscapesAmount = 0;
  std::int32_t AnimalsAmount = 0;
  std::int32_t InteriorsAmount = 0;
  bool CheckedClassic = false;
  bool CheckedLandscapes = false;
  bool CheckedAnimals = false;
  bool CheckedInteriors = false;
  friend bool operator==(const CustomInfo&, const CustomInfo&) = default;
};

}  // namespace triptych
