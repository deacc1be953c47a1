// Whole levels through taps: a generated level played to its final win with a solver's
// tap order, and a careless player filling the tray until the stage is lost.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "board_helpers.h"
#include "core/core_random.h"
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
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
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
    const auto& stage = board->loader.LevelInfo
                            .finalInfo[static_cast<std::size_t>(board->gameManager.CurrentLevel)];
    levelgen::BoardLayout layout;
    if (!levelgen::BuildLayout(stage, layout)) return {};
    std::vector<levelgen::FaceValue> faces;
    for (const Card* c : board->creator.Cards) faces.push_back({c->FaceColor(), c->Index});
    const auto result = levelgen::SolveStage(levelgen::MakeModel(layout, faces));
    return result.outcome == levelgen::SolveOutcome::Won ? result.taps : std::vector<int>{};
  }

  // Plays every stage with the solver's order of taps; false when a stage was dealt
  // without a winning order.
  bool Play() {
    int stages = 0;
    while (finalWon == 0) {
      if (stages >= board->gameManager.MaxLevel) return false;
      const std::vector<Card*> tiles = board->creator.Cards;
      const auto taps = SolveCurrentStage();
      if (taps.empty()) return false;
      for (int t : taps) {
        Card* card = tiles.at(static_cast<std::size_t>(t));
        EXPECT_FALSE(card->Hidden) << "tap " << t << " on a covered tile";
        Tap(card);
        EXPECT_FALSE(card->Active);
        Advance(0.05);
      }
      Advance(1.0);
      ++stages;
      EXPECT_EQ(won, stages);
    }
    return true;
  }

  std::filesystem::path folder;
};

TEST_F(ScenarioTest, ShippedLevelIsPlayedToItsFinalWinThroughTaps) {
  // A random deal can, rarely, have no winning order; then the level is started again.
  bool played = false;
  for (std::uint64_t seed = 1; seed <= 20 && !played; ++seed) {
    SeedCoreRandom(seed);
    board.reset();  // its listeners go with its context
    board = std::make_unique<LevelBoard>(services);
    won = finalWon = lost = 0;
    GameManager::Won.Subscribe(ListenerSlot::After, [this] { ++won; });
    GameManager::FinalWon.Subscribe(ListenerSlot::After, [this] { ++finalWon; });
    GameManager::Lost.Subscribe(ListenerSlot::After, [this] { ++lost; });
    StartLevel();
    played = Play();
  }
  ASSERT_TRUE(played) << "no winnable deal in 20 starts";
  EXPECT_EQ(finalWon, 1);
  EXPECT_EQ(won, board->gameManager.MaxLevel);
  EXPECT_EQ(lost, 0);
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
