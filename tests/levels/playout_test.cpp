// The stage model the generator aims with must play like the game: on fixed-face stages the
// same random stream gives the same outcome on the model and on the game's board classes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/levelgen/board_model.h"
#include "core/levelgen/board_playout.h"
#include "core/levelgen/bot_playout.h"
#include "core/levelgen/level_generator.h"
#include "platform/log.h"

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

}  // namespace
}  // namespace triptych::levelgen
