// Whole levels through taps: a generated level played to its final win with a solver's
// tap order, and a careless player filling the tray until the stage is lost.

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "board_helpers.h"
#include "core/levelgen/board_model.h"
#include "core/levelgen/stage_solver.h"
#include "formats/format.h"

namespace triptych::testing {
namespace {

class ScenarioTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    folder = std::filesystem::temp_directory_path() /
             ("triptych_scenario_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder / "Data");
    services.dataFolder = folder.string();
    const auto bytes = ShippedLevel(12);
    ASSERT_FALSE(bytes.empty());
    std::ofstream out(Loader::LevelPath(folder.string(), 12), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void TearDown() override {
    BoardTest::TearDown();
    std::filesystem::remove_all(folder);
  }

  // What a level start does: read the file, drop the board in, then take taps.
  void StartLevel() {
    GameManager::SetLevelNumber(12);
    board->loader.StartGame();
    ASSERT_TRUE(board->loader.Loaded());
    board->gameManager.SetCardsStart();
    board->gameManager.AnimTilesStart();
    Advance(3.0);
    ASSERT_TRUE(board->gameManager.InputEnabled());
    ASSERT_EQ(GameManager::GameState, State::Playing);
  }

  std::vector<int> SolveCurrentStage() {
    const auto& stage = board->loader.LevelInfo.finalInfo[static_cast<std::size_t>(board->gameManager.CurrentLevel)];
    levelgen::BoardLayout layout;
    if (!levelgen::BuildLayout(stage, layout)) return {};
    std::vector<levelgen::FaceValue> faces;
    for (const Card* c : board->creator.Cards) faces.push_back({c->FaceColor(), c->Index});
    const auto result = levelgen::SolveStage(levelgen::MakeModel(layout, faces));
    return result.outcome == levelgen::SolveOutcome::Won ? result.taps : std::vector<int>{};
  }

  std::filesystem::path folder;
};

TEST_F(ScenarioTest, ShippedLevelIsPlayedToItsFinalWinThroughTaps) {
  StartLevel();
  int stages = 0;
  while (finalWon == 0) {
    ASSERT_LT(stages, board->gameManager.MaxLevel);
    const std::vector<Card*> tiles = board->creator.Cards;
    const auto taps = SolveCurrentStage();
    ASSERT_FALSE(taps.empty()) << "stage " << stages << " has no winning order";
    for (int t : taps) {
      Card* card = tiles.at(static_cast<std::size_t>(t));
      ASSERT_FALSE(card->Hidden) << "tap " << t << " on a covered tile";
      Tap(card);
      ASSERT_FALSE(card->Active);
      Advance(0.05);
    }
    Advance(1.0);
    ++stages;
    ASSERT_EQ(won, stages);
  }
  EXPECT_EQ(stages, board->gameManager.MaxLevel);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(services.Count("core_tap") % 3, 0);
}

TEST_F(ScenarioTest, CarelessTapsFillTheTrayUntilTheStageIsLost) {
  StartLevel();
  for (int guard = 0; lost == 0 && guard < 500; ++guard) {
    // Prefer a face the tray does not hold yet; anything open otherwise.
    Card* pick = nullptr;
    for (Card* c : board->gameManager.Cards) {
      if (c->Hidden) continue;
      if (pick == nullptr) pick = c;
      if (board->lower.GetUniqCount(c) == 0) {
        pick = c;
        break;
      }
    }
    ASSERT_NE(pick, nullptr);
    Tap(pick);
    Advance(0.05);
  }
  EXPECT_GE(lost, 1);
  EXPECT_EQ(static_cast<int>(board->lower.Cards.size()) - 3 * board->lower.FullUniqAmount(),
            board->lower.Capacity());
}

}  // namespace
}  // namespace triptych::testing
