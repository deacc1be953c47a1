// The shipped level set, read from the content's pack: every file decodes, keeps the data
// limits and is fair. The deal
// sample is small here; `triptych levels validate` runs the large one.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/levelgen/level_validator.h"

namespace triptych::levelgen {
namespace {

TEST(ShippedLevels, EveryFileIsValidAndFair) {
  const std::filesystem::path root = TRIPTYCH_ASSETS;
  if (!std::filesystem::exists(root / "Data" / "levels.pack")) {
    GTEST_SKIP() << "no baked level files in " << root << " (configure with TRIPTYCH_BAKE=ON)";
  }
  ValidateOptions o;
  o.deals = 6;
  o.threads = 2;
  const SetCheck set = CheckDirectory(root.string(), o);
  for (const std::string& e : set.errors) ADD_FAILURE() << e;
  EXPECT_GE(set.levels.size(), 200u);
  for (const LevelCheck& l : set.levels) {
    for (const std::string& e : l.errors) ADD_FAILURE() << "base" << l.level << ".level: " << e;
  }
}

}  // namespace
}  // namespace triptych::levelgen
