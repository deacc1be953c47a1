// The shipped pictures as baked: enough of them in every row, parts a finger can paint,
// and every tile face of the four picture styles unlocked by some picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace {

nlohmann::json Baked() {
  std::ifstream in(std::filesystem::path(TRIPTYCH_ASSETS) / "sprites" / "pictures.json");
  if (!in) return {};
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(ShippedPictures, EveryRowHasFourOrMorePicturesOfPaintableParts) {
  const nlohmann::json doc = Baked();
  ASSERT_TRUE(doc.is_object()) << "sprites/pictures.json missing: content not baked";
  std::map<std::string, std::set<int>> rows;
  for (const auto& p : doc.at("pictures")) {
    const std::string name = p.at("name");
    rows[p.at("category")].insert(p.at("index").get<int>());
    const auto& parts = p.at("parts");
    EXPECT_GE(parts.size(), 12u) << name;
    EXPECT_LE(parts.size(), 40u) << name;
    // The smallest part still leaves room for a fill a finger can see: 12 baked pixels
    // from its point to its edge are about 30 pixels on the easel.
    for (size_t i = 0; i < parts.size(); ++i)
      EXPECT_GE(parts[i].at("radius").get<int>(), 12) << name << " part " << i;
    EXPECT_GT(p.at("coins").get<int>(), 0) << name;
  }
  EXPECT_EQ(rows.size(), 6u);
  for (const auto& [category, indexes] : rows) {
    EXPECT_GE(indexes.size(), 4u) << category;
    EXPECT_EQ(*indexes.rbegin(), int(indexes.size()) - 1) << category << ": indexes with gaps";
  }
}

TEST(ShippedPictures, EveryFaceOfThePictureStylesIsUnlockedBySomePicture) {
  const nlohmann::json doc = Baked();
  ASSERT_TRUE(doc.is_object());
  std::map<std::string, std::set<int>> faces;
  for (const auto& p : doc.at("pictures"))
    for (int f : p.at("faces")) faces[p.at("category")].insert(f);
  for (const char* style : {"CLASSIC", "LANDSCAPES", "ANIMALS", "INTERIORS"}) {
    EXPECT_EQ(faces[style], (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7})) << style;
  }
  EXPECT_TRUE(faces["STILLLIFE"].empty());
  EXPECT_TRUE(faces["CITIES"].empty());
}

}  // namespace
