// The tile style record: the initial record, unlocks counted per style, the choice kept
// across starts, and a damaged record.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "customization/custom_controller.h"
#include "formats/format.h"
#include "painting_fixture.h"

namespace triptych {
namespace {

using Cat = PictureCategory;

// Exercises the style record through CustomController's static calls, with its file kept in the
// fixture's folder. The first call after loaded is cleared reads the file, or creates it when
// there is none, and later calls work on the copy in memory. Clearing the flag therefore stands
// for a restart of the program, and it is done around each test so that no record leaks into the
// next.
class StyleRecord : public testing::PaintingFixture {
 protected:
  void SetUp() override {
    PaintingFixture::SetUp();
    CustomController::loaded = false;
  }
  void TearDown() override {
    CustomController::loaded = false;
    PaintingFixture::TearDown();
  }
  // Returns the raw bytes; a file that cannot be opened gives an empty vector.
  std::vector<std::uint8_t> ReadBack(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(StyleRecord, StyleRecordStartsDefaultCountsUnlocksAndSurvivesReload) {
  EXPECT_EQ(CustomController::Category(), Cat::DEFAULT);
  EXPECT_TRUE(std::filesystem::exists(File("Customization/data.info")));
  CustomController::Add(Cat::LANDSCAPES, 16);
  CustomController::Add(Cat::STILLLIFE, 16);  // no style: ignored
  // A style can be chosen only once its count reaches 24, and a refused choice leaves the old one
  // in place.
  CustomController::Set(Cat::LANDSCAPES);     // 16 of 24: not yet
  EXPECT_EQ(CustomController::Category(), Cat::DEFAULT);
  EXPECT_FALSE(CustomController::HasUnchecked(24));
  // The counts add up: 16 + 16 = 32, which passes 24, so the style is now open but not yet looked
  // at.
  CustomController::Add(Cat::LANDSCAPES, 16);
  EXPECT_TRUE(CustomController::HasUnchecked(24));
  CustomController::Check(Cat::LANDSCAPES);
  EXPECT_FALSE(CustomController::HasUnchecked(24));
  CustomController::Set(Cat::LANDSCAPES);

  CustomController::loaded = false;  // a new start reads the file
  EXPECT_EQ(CustomController::Category(), Cat::LANDSCAPES);
  EXPECT_EQ(CustomController::Amount(Cat::LANDSCAPES), 32);
  EXPECT_EQ(CustomController::Amount(Cat::STILLLIFE), 0);
  EXPECT_TRUE(CustomController::Checked(Cat::CITIES));
}

TEST_F(StyleRecord, ADamagedStyleRecordStartsOverAndIsKeptAside) {
  // Written before the first call, so that loading meets these four bytes instead of creating a
  // new record.
  WriteFile("Customization/data.info", {1, 2, 3, 4});
  EXPECT_EQ(CustomController::Category(), Cat::DEFAULT);
  EXPECT_TRUE(std::filesystem::exists(File("Customization/data.info.damaged")));
  CustomInfo read;
  // Reads the replacement from disk, not from memory; the comparison means something only if
  // decoding succeeded.
  ASSERT_TRUE(Format::TryFromByteArray(ReadBack("Customization/data.info"), read));
  EXPECT_EQ(read, CustomInfo{});
}

}  // namespace
}  // namespace triptych
