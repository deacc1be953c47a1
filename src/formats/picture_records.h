#pragma once
// Picture records: the picture categories, the painting progress of one picture
// (PaintingInfo) and the earlier progress form (TextureData), read but never written.

#include <cstdint>
#include <vector>

namespace triptych {

enum class PictureCategory : std::int32_t {
  CLASSIC = 0,
  LANDSCAPES = 1,
  ANIMALS = 2,
  INTERIORS = 3,
  STILLLIFE = 4,
  CITIES = 5,
  SPACE = 6,
  DEFAULT = 7,
};

// Indexes of the painted points, in painting order, without duplicates.
struct PaintingInfo {
  std::vector<std::int32_t> data;
  // Appends `val` unless it is there already.
  void Add(std::int32_t val) {
    for (std::int32_t v : data)
      if (v == val) return;
    data.push_back(val);
  }
  bool Contains(std::int32_t val) const {
    for (std::int32_t v : data)
      if (v == val) return true;
    return false;
  }
  friend bool operator==(const PaintingInfo&, const PaintingInfo&) = default;
};

// The earlier progress file: `data` (ignored by the game) and the painted `indexes`.
struct TextureData {
  std::vector<std::uint8_t> data;
  std::vector<std::int32_t> indexes;
  friend bool operator==(const TextureData&, const TextureData&) = default;
};

}  // namespace triptych
