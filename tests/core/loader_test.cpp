// Level loading: variant choice by failed attempts, the stage sequence, files that fail.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "board_helpers.h"
#include "formats/format.h"
#include "platform/io/pack_writer.h"

namespace triptych::testing {
namespace {

ExportInfo Variants(std::vector<int> attempts) {
  ExportInfo e;
  for (int a : attempts) e.FinalInfos.push_back({{Row("AAA")}, a});
  return e;
}

TEST(ChooseVariant, FailedAttemptsStepThroughTheVariants) {
  const ExportInfo level = Variants({2, 1, 3, 4});
  const int expected[] = {0, 1, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  for (int a = 0; a < static_cast<int>(std::size(expected)); ++a) {
    EXPECT_EQ(Loader::ChooseVariant(level, a), expected[a]) << a << " failed attempts";
  }
  // Variant 0 serves a fresh level even when its own count is 0.
  EXPECT_EQ(Loader::ChooseVariant(Variants({0, 5}), 0), 0);
  EXPECT_EQ(Loader::ChooseVariant(Variants({0, 5}), 1), 1);
  EXPECT_EQ(Loader::ChooseVariant(Variants({7}), 99), 0);
}

class LoaderTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    folder = std::filesystem::temp_directory_path() /
             ("triptych_core_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder / "Data");
    services.dataFolder = folder.string();
  }
  void TearDown() override {
    BoardTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  void Write(int level, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(Loader::LevelPath(folder.string(), level), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::path folder;
};

TEST_F(LoaderTest, ReadsTheLevelFileAndPicksTheVariantOfItsAttempts) {
  ExportInfo level = Variants({2, 1});
  level.FinalInfos[1].finalInfo = {Row("BBBCCC", 5)};
  level.names = std::vector<std::string>{"anything"};
  GameManager::SetLevelNumber(4);
  services.SetInt("LevelAttempt4", 1);
  Write(4, Format::ToByteArray(level));
  Write(5, {1, 2, 3});
  EXPECT_EQ(Loader::LevelsCount(folder.string()), 2);

  board->loader.StartGame();
  ASSERT_TRUE(board->loader.Loaded());
  EXPECT_EQ(board->loader.exportLevelCount, 2);
  EXPECT_EQ(board->gameManager.Cards.size(), 6u);
  EXPECT_EQ(board->lower.Capacity(), 5);
  EXPECT_EQ(board->gameManager.MaxLevel, 1);
}

TEST_F(LoaderTest, MissingBrokenOrEmptyLevelsAreNotLoaded) {
  GameManager::SetLevelNumber(9);
  board->loader.StartGame();
  EXPECT_FALSE(board->loader.Loaded()) << "no file";

  Write(9, {0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff});
  board->loader.StartGame();
  EXPECT_FALSE(board->loader.Loaded()) << "garbage";

  Write(9, Format::ToByteArray(ExportInfo{}));
  board->loader.StartGame();
  EXPECT_FALSE(board->loader.Loaded()) << "no variants";

  // What is not a file at all is refused before reading: never a crash or a hang.
  const std::filesystem::path path = Loader::LevelPath(folder.string(), 9);
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  board->loader.StartGame();
  EXPECT_FALSE(board->loader.Loaded()) << "a folder";
  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  board->loader.StartGame();
  EXPECT_FALSE(board->loader.Loaded()) << "a pipe without a writer";
  std::filesystem::remove(path);
  std::filesystem::create_symlink("/dev/zero", path);
  board->loader.StartGame();
  EXPECT_FALSE(board->loader.Loaded()) << "an endless device";

  ExportInfo noStages;
  noStages.FinalInfos.push_back({});
  board->loader.StartGame(noStages);
  EXPECT_FALSE(board->loader.Loaded()) << "no stages";

  board->loader.StartGame(OneVariant({FixedStage(0, 3, 7, {})}));
  EXPECT_FALSE(board->loader.Loaded()) << "empty grid";
  EXPECT_TRUE(board->gameManager.Cards.empty());
}

// A broken level file of the player's gives way to the packaged one, which is put back;
// a good one (a downloaded level) is read as it is.
TEST_F(LoaderTest, ABrokenLevelFileIsReplacedFromThePackagedOne) {
  namespace fs = std::filesystem;
  const fs::path content = folder / "content";
  fs::create_directories(content / "Data");
  services.contentFolder = content.string();
  const std::vector<std::uint8_t> packaged = Format::ToByteArray(Variants({1}));
  {
    std::ofstream out(Loader::LevelPath(content.string(), 9), std::ios::binary);
    out.write(reinterpret_cast<const char*>(packaged.data()),
              static_cast<std::streamsize>(packaged.size()));
  }
  const fs::path path = Loader::LevelPath(folder.string(), 9);
  auto slurp = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}};
  };
  GameManager::SetLevelNumber(9);
  const struct {
    const char* what;
    std::function<void()> make;
    bool replaced;
  } cases[] = {
      {"missing", [] {}, true},
      {"cut short",
       [&] {
         Write(9, {packaged.begin(), packaged.begin() + 30});
       },
       true},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, true},
      {"an endless device", [&] { fs::create_symlink("/dev/zero", path); }, true},
      {"a folder", [&] { fs::create_directory(path); }, false},
  };
  // The content as shipped holds its level files in one pack; an older one, loose.
  for (bool packed : {false, true}) {
    if (packed) {
      fs::remove(Loader::LevelPath(content.string(), 9));
      engine::PackWriter pack;
      ASSERT_TRUE(pack.Add("base8.level", Format::ToByteArray(Variants({1, 2, 3})), nullptr));
      ASSERT_TRUE(pack.Add("base9.level", packaged, nullptr));
      ASSERT_TRUE(pack.Finish(content / "Data" / "levels.pack", nullptr));
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (packed ? ", from the pack" : ", from a loose file"));
      fs::remove_all(path);
      c.make();
      board->loader.StartGame();
      EXPECT_TRUE(board->loader.Loaded());
      if (c.replaced) {
        EXPECT_EQ(slurp(), packaged);
      }
    }
  }
  // A pack broken too: the level does not start, and the player's file stays as it was.
  {
    std::ifstream in(content / "Data" / "levels.pack", std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), {}};
    std::ofstream(content / "Data" / "levels.pack", std::ios::binary | std::ios::trunc)
        << whole.substr(0, whole.size() / 2);
  }
  fs::remove_all(path);
  Write(9, {packaged.begin(), packaged.begin() + 30});
  board->loader.StartGame();
  EXPECT_FALSE(board->loader.Loaded());
  EXPECT_EQ(slurp(), std::vector<std::uint8_t>(packaged.begin(), packaged.begin() + 30));

  fs::remove_all(path);
  const std::vector<std::uint8_t> downloaded = Format::ToByteArray(Variants({1, 2}));
  Write(9, downloaded);
  board->loader.StartGame();
  EXPECT_EQ(board->loader.exportLevelCount, 2);
  EXPECT_EQ(slurp(), downloaded);
}

// A few bytes of a downloaded level may ask for a board, a tray or a stack of any size;
// building that would take the memory of the whole device. Such a level is not loaded,
// also when only a later stage of the variant is oversized.
TEST_F(LoaderTest, OversizedStagesAreNotLoaded) {
  const FullInfo small = Row("AAA");
  const struct {
    const char* what;
    FullInfo stage;
  } cases[] = {
      {"wide grid", FixedStage(100000, 2, 7, {Tile(0, 0, 0)})},
      {"tall grid", FixedStage(2, 100000, 7, {Tile(0, 0, 0)})},
      {"long tray", FixedStage(2, 2, 100000, {Tile(0, 0, 0)})},
      {"high stack", FixedStage(2, 2, 7, {Stack(0, 0, 0, Type::BOT, 20000)})},
      // The drawing layers are worked out from the spread of the file layers.
      {"deep layers", FixedStage(2, 2, 7, {Tile(0, 0, 2000000000), Tile(0, 0, -2000000000)})},
  };
  for (const auto& c : cases) {
    board->loader.StartGame(OneVariant({c.stage}));
    EXPECT_FALSE(board->loader.Loaded()) << c.what;
    board->loader.StartGame(OneVariant({small, c.stage}));
    EXPECT_FALSE(board->loader.Loaded()) << c.what << " as the second stage";
  }
  EXPECT_LT(board->creator.MadeCount(), 100u);
  board->loader.StartGame(
      OneVariant({small, FixedStage(9, 11, 9, {Stack(0, 0, 0, Type::TOP, 4)})}));
  EXPECT_TRUE(board->loader.Loaded()) << "the sizes of the shipped levels";
}

TEST_F(BoardTest, StagesFollowEachOtherThenTheLevelIsWon) {
  board->creator.CardPrefab = [] { return std::make_unique<RecordingView>(); };
  Start(OneVariant({Row("AAA"), Row("BBB", 5)}));
  EXPECT_EQ(board->gameManager.MaxLevel, 2);
  for (int i = 0; i < 3; ++i) Tap(Record(i));
  Advance(1.0);
  EXPECT_EQ(won, 1);
  EXPECT_EQ(finalWon, 0);
  EXPECT_EQ(board->gameManager.CurrentLevel, 1);
  EXPECT_EQ(board->lower.Capacity(), 5);
  ASSERT_EQ(board->gameManager.Cards.size(), 3u);
  // The next stage slides in from the right.
  auto& view = static_cast<RecordingView&>(Record(0)->View());
  EXPECT_FLOAT_EQ(view.placed.x, Record(0)->Position().x + 20);
  EXPECT_EQ(view.moved, Record(0)->Position());
  EXPECT_FLOAT_EQ(view.moveTime, 0.5f);

  for (int i = 0; i < 3; ++i) Tap(Record(i));
  Advance(1.0);
  EXPECT_EQ(won, 2);
  EXPECT_EQ(finalWon, 1);
  EXPECT_EQ(board->gameManager.CurrentLevel, 1);
}

TEST_F(BoardTest, SingleStageLevelIsWonOnItsFirstClear) {
  Start(OneVariant({Row("AAA")}));
  for (int i = 0; i < 3; ++i) Tap(Record(i));
  Advance(1.0);
  EXPECT_EQ(finalWon, 1);
  EXPECT_EQ(board->gameManager.CurrentLevel, 0);
}

}  // namespace
}  // namespace triptych::testing
