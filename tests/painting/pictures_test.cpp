// Picture rows and lookups, the stored current picture and the progress files (missing,
// written by Mono, earlier form, damaged).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "formats/format.h"
#include "painting/current_paint.h"
#include "painting/draw_saver.h"
#include "painting/picture_catalogue.h"
#include "painting/progress_file.h"
#include "painting_fixture.h"
#include "services/platform_access.h"

namespace triptych {
namespace {

using testing::PaintingFixture;
using Cat = PictureCategory;

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A record file written by the Mono peer of the format tests.
std::vector<std::uint8_t> Seed(const char* name) {
  return ReadFileBytes(std::filesystem::path(TRIPTYCH_FIXTURES) / "formats" / "seeds" / name);
}

std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

class PicturesTest : public PaintingFixture {
 protected:
  std::vector<std::uint8_t> ReadBack(const std::string& name) const {
    return ReadFileBytes(File(name));
  }
};

TEST_F(PicturesTest, RowsAreInIndexOrderAndOtherCategoriesReadTheAnimalsRow) {
  const auto& animals = DrawSaver::GetRow(Cat::ANIMALS);
  ASSERT_EQ(animals.size(), 2u);
  EXPECT_EQ(animals[0]->index, 0);
  EXPECT_EQ(animals[0]->MaxPoints, 10);
  for (int type : {6, 7, 42, -3}) EXPECT_EQ(&DrawSaver::getRow(type), &animals) << type;
  EXPECT_EQ(DrawSaver::GetRow(Cat::STILLLIFE).size(), 3u);
  // Faces of the category's set in every colour; categories without a style unlock none.
  EXPECT_EQ(animals[0]->customSprites.size(), 16u);
  EXPECT_EQ(animals[0]->customSprites.front(), "faces_animals/GREEN_0");
  EXPECT_TRUE(DrawSaver::GetRow(Cat::STILLLIFE)[0]->customSprites.empty());
}

TEST_F(PicturesTest, SavedChoiceSelectsByTypeAndIndexAndFallsBackToTheFirstAnimal) {
  const PictureScriptable* firstAnimal = DrawSaver::GetRow(Cat::ANIMALS)[0];
  EXPECT_FALSE(DrawSaver::Chosen());
  EXPECT_EQ(DrawSaver::getInfo(), firstAnimal);
  DrawSaver::SetLast();
  EXPECT_EQ(CurrentPaint::currentIndex, -1);
  EXPECT_EQ(CurrentPaint::pictureScriptable, firstAnimal);

  DrawSaver::Save(Cat::STILLLIFE, 2);
  EXPECT_EQ(DrawSaver::getInfo(), DrawSaver::GetRow(Cat::STILLLIFE)[2]);
  DrawSaver::Save(Cat::SPACE, 0);
  EXPECT_EQ(DrawSaver::getInfo(), firstAnimal);
  DrawSaver::Save(Cat::LANDSCAPES, 7);  // names no picture
  EXPECT_EQ(DrawSaver::getInfo(), firstAnimal);
  // The start picture of a new player has a usable place in its row.
  platform_access::SetInt("SavedIndex", -1);
  DrawSaver::SetStartPicture(true);
  EXPECT_EQ(CurrentPaint::currentIndex, 0);
  EXPECT_EQ(CurrentPaint::currentRow, &DrawSaver::GetRow(Cat::ANIMALS));
}

TEST_F(PicturesTest, ClaimedKeyAndProgressFileAreNamedByCategoryName) {
  const PictureScriptable* p = DrawSaver::GetRow(Cat::LANDSCAPES)[0];
  EXPECT_EQ(p->ClaimedKey(), "LANDSCAPES_0_claimed");
  EXPECT_EQ(ProgressFile::Path(*p->PaintPrefab), "Pictures/LANDSCAPES_0_texture.data");
  EXPECT_FALSE(p->Claimed());
  p->SetClaimed(true);
  EXPECT_EQ(platform_access::GetInt("LANDSCAPES_0_claimed", 0), 1);
}

TEST_F(PicturesTest, ProgressLoadsFromEitherFormAndADamagedFileMeansNothingPainted) {
  PictureScriptable* p = DrawSaver::GetRow(Cat::ANIMALS)[0];
  DrawSaver::CheckAll();
  EXPECT_EQ(p->FilledPoints(), 0);
  EXPECT_FALSE(p->Complited());

  // Files written by Mono's BinaryFormatter: the earlier form, whose indexes are the
  // progress, and a PaintingInfo (its index 12 is past this 10-part picture and dropped).
  const std::string path = ProgressFile::Path(*p->PaintPrefab);
  WriteFile(path, Seed("texture.bin"));
  DrawSaver::CheckAll();
  EXPECT_EQ(p->ActualInfo(), (std::vector<int>{1, 4}));
  WriteFile(path, Seed("painting.bin"));
  DrawSaver::CheckAll();
  EXPECT_EQ(p->ActualInfo(), (std::vector<int>{0, 3, 7}));
  // The next save writes a PaintingInfo over either.
  ASSERT_TRUE(ProgressFile::Save(*p->PaintPrefab, PaintingInfo{{1, 4, 6}}));
  PaintingInfo back;
  auto bytes = ReadBack(path);
  ASSERT_TRUE(Format::TryFromByteArray(bytes, back));
  EXPECT_EQ(back.data, (std::vector<int>{1, 4, 6}));

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"garbage", {0x00, 0x01, 0x02, 0xFF, 0x13}, {}},
      {"empty file", {}, {}},
      {"cut short", Truncated(Seed("painting.bin")), {}},
      {"parts the picture lacks", Format::ToByteArray(PaintingInfo{{2, 99, -1, 2, 9}}), {2, 9}},
  };
  for (const Case& c : cases) {
    WriteFile(path, c.bytes);
    DrawSaver::CheckAll();
    EXPECT_EQ(p->ActualInfo(), c.expected) << c.what;
  }
}

TEST_F(PicturesTest, PaintingInfoAddKeepsOrderWithoutDuplicates) {
  PaintingInfo info{{0, 3}};
  info.Add(3);
  EXPECT_EQ(info.data, (std::vector<int>{0, 3}));
  PaintingInfo one{{0}};
  one.Add(3);
  EXPECT_EQ(one.data, (std::vector<int>{0, 3}));
}

}  // namespace
}  // namespace triptych
