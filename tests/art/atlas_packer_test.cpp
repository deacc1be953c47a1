// Shelf packing: frames keep their sizes, stay inside the atlas and never touch.
#include "atlas_packer.h"

#include <gtest/gtest.h>

#include <random>

namespace triptych::art {
namespace {

// Expanded by the padding, no two rects may overlap; each must lie `padding` inside the atlas.
void ExpectSound(const std::vector<PixelSize>& sizes, const Packing& p, int padding) {
  ASSERT_EQ(p.rects.size(), sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    const PackedRect& a = p.rects[i];
    EXPECT_EQ(a.width, sizes[i].width);
    EXPECT_EQ(a.height, sizes[i].height);
    EXPECT_GE(a.x, padding);
    EXPECT_GE(a.y, padding);
    EXPECT_LE(a.x + a.width + padding, p.width);
    EXPECT_LE(a.y + a.height + padding, p.height);
    for (size_t j = i + 1; j < sizes.size(); ++j) {
      const PackedRect& b = p.rects[j];
      const bool apart = a.x + a.width + 2 * padding <= b.x || b.x + b.width + 2 * padding <= a.x ||
                         a.y + a.height + 2 * padding <= b.y || b.y + b.height + 2 * padding <= a.y;
      EXPECT_TRUE(apart) << "frames " << i << " and " << j << " are closer than the padding";
    }
  }
}

TEST(AtlasPacker, TableOfLayouts) {
  const std::vector<std::vector<PixelSize>> cases = {
      {},
      {{160, 160}},
      std::vector<PixelSize>(64, {160, 160}),                     // one face set
      {{1000, 180}, {126, 136}, {180, 196}, {220, 236}, {1, 1}},  // mixed heights
      {{3000, 40}, {10, 10}},                                     // wider than the limit
  };
  for (const auto& sizes : cases) {
    const Packing p = PackShelves(sizes, 2, 2048);
    ExpectSound(sizes, p, 2);
    if (sizes.empty()) {
      EXPECT_EQ(p.width * p.height, 0);
    }
  }
}

TEST(AtlasPacker, RowsRespectTheWidthLimit) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> side(1, 300);
  std::vector<PixelSize> sizes;
  for (int i = 0; i < 120; ++i) sizes.push_back({side(rng), side(rng)});
  const Packing p = PackShelves(sizes, 2, 1024);
  ExpectSound(sizes, p, 2);
  EXPECT_LE(p.width, 1024);
}

}  // namespace
}  // namespace triptych::art
