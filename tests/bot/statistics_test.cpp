// The bot's statistics book and its tile choice: recording, the empty book of a fresh
// start, the file round trip and a damaged file, the win-rate text, the best-tile ranking.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "bot/statistic_book.h"
#include "bot/tile_choice.h"
#include "core/loader.h"
#include "platform/log.h"

namespace triptych {
namespace {

namespace fs = std::filesystem;

// Level files belong in the Data subfolder, while Stats.json lies in the folder itself. Both are
// unique to the process and the test.
class StatisticsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetQuiet(true);
    folder = fs::temp_directory_path() /
             ("triptych_stats_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "Data");
  }
  void TearDown() override { fs::remove_all(folder); }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next call reads it.
    std::ofstream(folder / name) << text;
  }
  fs::path folder;
};

TEST(StatisticBook, RecordsWinsAndLossesPerLevelAndAppendsNewLevels) {
  Statistic s = StatisticBook::Empty(2);
  StatisticBook::WriteStat(s, 2, true);
  StatisticBook::WriteStat(s, 2, false);
  StatisticBook::WriteStat(s, 7, false);
  StatisticBook::WriteStat(s, 5, true);
  // The fields are name, attempts, wins and losses. Level 2 has one win and one loss in two
  // attempts. Levels 7 and 5 were not in the empty book and stand in the order they were first
  // recorded until SortByName runs.
  EXPECT_EQ(s.Stats,
            (std::vector<LevelStatistic>{{1, 0, 0, 0}, {2, 2, 1, 1}, {7, 1, 0, 1}, {5, 1, 1, 0}}));
  StatisticBook::SortByName(s);
  EXPECT_EQ(s.Stats[2].Name, 5);
  EXPECT_EQ(s.Stats[3].Name, 7);
}

TEST(StatisticBook, WinRateIsTheWholePercentOrNoGames) {
  struct Case {
    int attempts, wins;
    const char* text;
  };
  // The percentage is cut, not rounded: 2 of 3 is 66.67 and gives "66%". Zero or negative attempts
  // must give the text and never reach a division.
  for (const Case& c : {Case{3, 1, "33%"}, Case{3, 2, "66%"}, Case{1, 1, "100%"}, Case{7, 0, "0%"},
                        Case{0, 0, "no games"}, Case{-1, 0, "no games"}}) {
    EXPECT_EQ(StatisticBook::WinrateText({1, c.attempts, c.wins, c.attempts - c.wins}), c.text)
        << c.wins << " of " << c.attempts;
  }
}

TEST_F(StatisticsFolder, WithoutAFileEveryLevelFileHasAnEmptyRow) {
  // The content is a dummy, since the files are only counted. Twelve of them take the count past
  // the single-digit names.
  for (int i = 1; i <= 12; ++i) Write("Data/base" + std::to_string(i) + ".level", "x");
  const Statistic s = StatisticBook::Load(folder, Loader::LevelsCount(folder.string()));
  ASSERT_EQ(s.Stats.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(s.Stats[static_cast<std::size_t>(i)], (LevelStatistic{i + 1, 0, 0, 0}));
    EXPECT_EQ(StatisticBook::WinrateText(s.Stats[static_cast<std::size_t>(i)]), "no games");
  }
}

TEST_F(StatisticsFolder, FileRoundTripAndADamagedFileKeptAside) {
  Statistic s;
  StatisticBook::WriteStat(s, 1, true);
  StatisticBook::WriteStat(s, 1, false);
  StatisticBook::WriteStat(s, 40, false);
  ASSERT_TRUE(StatisticBook::Save(folder, s));
  // The level count of 3 has no effect when a good file exists: the book comes back with its rows
  // for levels 1 and 40 and no empty ones added.
  EXPECT_EQ(StatisticBook::Load(folder, 3), s);
  // The file is the documented JSON, with no temporary file left beside it.
  std::ifstream in(folder / "Stats.json");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find(R"({"Attempts":2,"Loses":1,"Name":1,"Wins":1})"), std::string::npos);
  int files = 0;
  // The Data folder is not a regular file, so Stats.json alone makes the count of 1.
  for (const auto& e : fs::directory_iterator(folder)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);

  // One field of the wrong type spoils the whole file: the book starts empty again, and the old
  // file is renamed so that a later save cannot overwrite it.
  Write("Stats.json", R"({"Stats":[{"Name":1,"Attempts":"many"}]})");
  EXPECT_EQ(StatisticBook::Load(folder, 2), StatisticBook::Empty(2));
  EXPECT_TRUE(fs::exists(folder / "Stats.json.damaged"));
  EXPECT_FALSE(fs::exists(folder / "Stats.json"));
}

// The result is a position in `available`, not a face index. With {4, 2, 9} on the board and {9,
// 2, 9} in the tray, index 9 leads with two and stands at position 2. Having no choice is an empty
// optional, since 0 is a valid position.
TEST(TileChoice, BestIndexByTrayCountTiesByFirstAppearance) {
  struct Case {
    const char* name;
    std::vector<int> available, tray;
    std::optional<std::size_t> choice;
  };
  const Case cases[] = {
      {"most common index wins", {4, 2, 9}, {9, 2, 9}, 2},
      {"tie: the index seen first in the tray", {1, 5, 3}, {3, 5, 5, 3}, 2},
      {"tie the other way round", {1, 5, 3}, {5, 3, 3, 5}, 1},
      {"first available tile of that index", {6, 2, 6}, {6}, 0},
      {"best index not on the board: the next one", {3, 8}, {4, 4, 8}, 1},
      {"no index in common", {1, 2}, {3, 3}, std::nullopt},
      {"empty tray", {1, 2}, {}, std::nullopt},
      {"nothing available", {}, {1}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TileChoice::Best(c.available, c.tray), c.choice) << c.name;
}

}  // namespace
}  // namespace triptych
