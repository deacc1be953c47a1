// The stage model the generator aims with must play like the game: on fixed-face stages the
// same random stream gives the same outcome on the model and on the game's board classes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/levelgen/board_model.h"
#include "core/levelgen/board_playout.h"
#include "core/levelgen/bot_playout.h"
#include "core/levelgen/calibration.h"
#include "core/levelgen/level_generator.h"
#include "platform/log.h"
#include "stage_fixtures.h"

namespace triptych::levelgen {
namespace {

BandPlan FixedBand(Shape shape, int layers) {
  BandPlan b;
  b.shapes = {shape};
  b.gridWidth = {8, 8};
  b.gridHeight = {10, 10};
  b.layers = {layers, layers};
  b.stackCount = {1, 1};
  b.stackHeight = {3, 3};
  b.stackTypes = {Type::BOT, Type::LEFT};
  b.fixedFaceShare = 1;
  b.faces = {5, 7};
  return b;
}

TEST(BotPlayout, ModelAndGameBoardAgreeOnFixedFaces) {
  engine::log::SetQuiet(true);
  int wins = 0, games = 0;
  Rng make(11);
  for (Shape shape : {Shape::Pyramid, Shape::Wall, Shape::Ring, Shape::Scatter}) {
    for (int layers : {2, 3}) {
      FullInfo stage;
      ASSERT_TRUE(BuildStage(FixedBand(shape, layers), 0.6, Lesson::None, make, stage));
      ExportInfo level;
      level.FinalInfos.push_back({{stage}, 0});
      BoardLayout layout;
      ASSERT_TRUE(BuildLayout(stage, layout));
      const BoardModel model = MakeModel(layout, FixedFaces(stage, layout));
      for (MovePolicy policy : {MovePolicy::BestTile, MovePolicy::Random}) {
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
          Rng onModel(seed);
          onModel.Next();  // the board run spends one draw on seeding the game's random source
          Rng onBoard(seed);
          const bool modelWon = PlayStage(model, policy, onModel);
          EXPECT_EQ(PlayLevelOnBoard(level, 40, 0, policy, onBoard), modelWon)
              << ShapeName(shape) << " layers " << layers << " seed " << seed;
          wins += modelWon;
          ++games;
        }
      }
    }
  }
  // Both outcomes must occur, or agreement proves little.
  EXPECT_GT(wins, games / 10);
  EXPECT_LT(wins, games - games / 10);
}

// Every board keeps its rule state in its own level context: calibrating on the game's
// board classes with several threads measures exactly what one thread does.
TEST(BotPlayout, BoardCalibrationGivesTheSameRatesOnAnyNumberOfThreads) {
  engine::log::SetQuiet(true);
  const LevelPlan plan = testing::ShippedPlan(10);
  GenerateOptions fast;
  fast.playouts = 4;
  fast.fairDeals = 2;
  std::vector<ExportInfo> levels;
  for (const GeneratedLevel& g : GenerateAll(plan, fast)) levels.push_back(g.info);
  CalibrateOptions o;
  o.onBoard = true;
  o.attempts = 12;
  o.threads = 1;
  const auto one = Calibrate(plan, levels, o);
  o.threads = 4;
  const auto four = Calibrate(plan, levels, o);
  ASSERT_EQ(one.size(), four.size());
  int won = 0;
  for (std::size_t i = 0; i < one.size(); ++i) {
    ASSERT_EQ(one[i].variants.size(), four[i].variants.size()) << "level " << i + 1;
    for (std::size_t v = 0; v < one[i].variants.size(); ++v) {
      EXPECT_EQ(one[i].variants[v].best, four[i].variants[v].best)
          << "level " << i + 1 << " v" << v;
      EXPECT_EQ(one[i].variants[v].random, four[i].variants[v].random)
          << "level " << i + 1 << " v" << v;
      won += one[i].variants[v].best > 0;
    }
  }
  EXPECT_GT(won, 0) << "nothing was won: equal rates would prove little";
}

}  // namespace
}  // namespace triptych::levelgen
