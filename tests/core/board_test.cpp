// Grid, placement, layers and the open/covered state of tiles as the board changes.

#include <cmath>
#include <limits>

#include "board_helpers.h"

namespace triptych::testing {
namespace {

struct OpenCase {
  const char* name;
  int width, height;
  std::vector<CardInfo> cards;
  std::vector<bool> open;  // per record, right after the stage is built
};

class OpenAtStart : public BoardTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenAtStart, OnlyTilesWithNothingHigherOnTheirCellsOpen) {
  const auto& c = GetParam();
  StartStage(FixedStage(c.width, c.height, 7, c.cards));
  for (std::size_t i = 0; i < c.open.size(); ++i) {
    EXPECT_EQ(!Record(static_cast<int>(i))->Hidden, c.open[i]) << c.name << " record " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, OpenAtStart,
    ::testing::Values(
        OpenCase{"quarter overlap", 4, 4, {Tile(0, 0, 1), Tile(1, 1, 0)}, {false, true}},
        OpenCase{"equal layers never cover", 4, 4, {Tile(0, 0, 0), Tile(1, 1, 0)}, {true, true}},
        OpenCase{"side by side", 4, 4, {Tile(0, 0, 1), Tile(2, 0, 0)}, {true, true}},
        // A block past the top/right edge falls back to cell (0, 0) for its missing cells.
        OpenCase{
            "past the edge covers the corner", 3, 3, {Tile(0, 0, 1), Tile(2, 2, 0)}, {false, true}},
        OpenCase{
            "outside the grid covers nothing", 4, 4, {Tile(0, 0, 1), Tile(9, 9, 0)}, {true, true}}),
    [](const auto& param) {
      std::string n = param.param.name;
      for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

TEST_F(BoardTest, TakingOpensOnlyTilesNoLongerCoveredAnywhere) {
  // Tile 0 lies under two tiles; it opens only once both are gone.
  StartStage(FixedStage(
      6, 4, 7,
      {Tile(1, 0, 1), Tile(0, 0, 0, CardColor::RED, 0), Tile(2, 0, 0, CardColor::RED, 1)}));
  Card* under = Record(0);
  ASSERT_TRUE(under->Hidden);
  Tap(Record(1));
  EXPECT_TRUE(under->Hidden);
  EXPECT_FALSE(Record(1)->Active);
  Tap(Record(2));
  EXPECT_FALSE(under->Hidden);
  EXPECT_FLOAT_EQ(under->ShadeAlpha(), 0.0f);
}

TEST_F(BoardTest, TileThatReachedPastTheEdgeStopsCoveringTheCornerOnceTaken) {
  StartStage(FixedStage(3, 3, 7, {Tile(0, 0, 1), Tile(2, 2, 0, CardColor::RED)}));
  Tap(Record(1));
  EXPECT_FALSE(Record(0)->Hidden);
  for (Cell* cell : board->gameManager.Cells) EXPECT_FALSE(cell->Contains(Record(1)));
}

TEST_F(BoardTest, CoveredTilesAndTrayTilesIgnoreTaps) {
  StartStage(FixedStage(4, 4, 7, {Tile(0, 0, 1), Tile(1, 1, 0, CardColor::RED)}));
  Tap(Record(0));
  EXPECT_TRUE(Record(0)->Active);
  EXPECT_TRUE(board->lower.Cards.empty());
  Tap(Record(1));
  Tap(Record(1));  // already in the tray
  EXPECT_EQ(board->lower.Cards.size(), 1u);
}

TEST_F(BoardTest, GridAndTilePositionsFollowTheCellPitch) {
  StartStage(FixedStage(4, 3, 7, {Tile(1, 2, 0), Tile(9, 9, 1)}));
  const float s = 5.4f / 5;
  EXPECT_FLOAT_EQ(MapCreator::Scale, s);
  ASSERT_EQ(board->gameManager.Cells.size(), 12u);
  // Column by column.
  EXPECT_EQ(board->gameManager.Cells[1]->Position, (Vec2i{0, 1}));
  const float k = s * std::sqrt(2.0f) / 2 - 0.2f * s;
  const Vec3 p = Record(0)->Position();
  EXPECT_FLOAT_EQ(p.x, s * 1 + s / 2 + k);
  EXPECT_FLOAT_EQ(p.y, s * 2 + s / 2 + k);
  EXPECT_FLOAT_EQ(Record(0)->Scale().x, 2 * s);
  // A record outside the grid is drawn where a tile of cell (0, 0) would be.
  EXPECT_FLOAT_EQ(Record(1)->Position().x, s / 2 + k);
  // The camera stands over the middle of the board.
  EXPECT_FLOAT_EQ(services.cameraX, s * 4 / 2);
}

TEST_F(BoardTest, OneColumnBoardUsesHalfTheMapAndCentresOnIt) {
  StartStage(FixedStage(1, 2, 7, {Tile(0, 0, 0)}));
  EXPECT_FLOAT_EQ(MapCreator::Scale, 5.4f / 2);
  EXPECT_FLOAT_EQ(services.cameraX, MapCreator::Scale / 2);
  // Its block reaches past the right edge: the missing cells fall back to cell (0, 0).
  EXPECT_EQ(board->gameManager.Cells[0]->AssignedCards.size(), 3u);
  Tap(Record(0));
  EXPECT_TRUE(board->gameManager.Cells[0]->AssignedCards.empty());
}

struct StackCase {
  Type type;
  Vec3 dir;
};

class Stacks : public BoardTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(Stacks, DeeperTilesPeekOutInTheirDirectionWithLowerLayers) {
  const auto [type, dir] = GetParam();
  StartStage(FixedStage(4, 4, 7, {Stack(1, 1, 0, type, 3)}));
  const auto& tiles = board->creator.Cards;
  ASSERT_EQ(tiles.size(), 3u);
  // Listed as the upper tiles n = 1, 2, then the record's own tile.
  Card* top = tiles[1];
  Card* middle = tiles[0];
  Card* own = tiles[2];
  EXPECT_EQ(own->layer, 3);
  EXPECT_EQ(middle->layer, 6);
  EXPECT_EQ(top->layer, 9);
  const float s = MapCreator::Scale;
  const Vec3 step = dir * (0.2f * s);
  for (auto [tile, n] : {std::pair{top, 0.0f}, {middle, 1.0f}, {own, 2.0f}}) {
    const Vec3 expected = top->Position() + step * n;
    EXPECT_NEAR(tile->Position().x, expected.x, 1e-5);
    EXPECT_NEAR(tile->Position().y, expected.y, 1e-5);
  }
  EXPECT_FALSE(top->Hidden);
  EXPECT_TRUE(middle->Hidden);
  EXPECT_TRUE(own->Hidden);
  // Every tile of the stack covers the record's block, so taking the top opens the next.
  Tap(top);
  EXPECT_FALSE(middle->Hidden);
  EXPECT_TRUE(own->Hidden);
  EXPECT_EQ(middle->FaceColor(), CardColor::BLUE);
  EXPECT_EQ(middle->Index, 1);
  EXPECT_EQ(top->Index, 2);
}

std::string StackName(const ::testing::TestParamInfo<StackCase>& info) {
  const char* names[] = {"simple", "bot", "top", "right", "left"};
  const int t = static_cast<int>(info.param.type);
  return t >= 0 && t < 5 ? names[t] : "other";
}

INSTANTIATE_TEST_SUITE_P(Directions, Stacks,
                         ::testing::Values(StackCase{Type::BOT, {0, -1, 0}},
                                           StackCase{Type::TOP, {0, 1, 0}},
                                           StackCase{Type::RIGHT, {1, 0, 0}},
                                           StackCase{Type::LEFT, {-1, 0, 0}}),
                         StackName);

TEST_F(BoardTest, StackWithoutColoursGivesItsUpperTilesNoColour) {
  CardInfo bare = Stack(0, 0, 0, Type::TOP, 2);
  bare.cardColor.clear();
  bare.colorNum.clear();
  StartStage(FixedStage(4, 4, 7, {bare}));
  EXPECT_EQ(board->creator.Cards[0]->FaceColor(), CardColor::NULL_);
  EXPECT_EQ(board->creator.Cards[0]->FaceNumber(), 0);
  EXPECT_TRUE(board->creator.Cards[0]->GetSprite().empty());
}

// Only counts of 2 and more make a stack; any smaller count read from a file, however
// negative, places the record's single tile.
TEST_F(BoardTest, CountsBelowTwoPlaceASingleTile) {
  Vec3 onItsBlock;
  for (int count : {1, 0, -1, std::numeric_limits<int>::min()}) {
    CardInfo single = Tile(1, 1, 0);
    single.type = Type::RIGHT;
    single.count = count;
    StartStage(FixedStage(4, 4, 7, {single}));
    ASSERT_EQ(board->creator.Cards.size(), 1u) << count;
    if (count == 1) onItsBlock = board->creator.Cards[0]->Position();
    EXPECT_EQ(board->creator.Cards[0]->Position(), onItsBlock) << count;
  }
}

TEST_F(BoardTest, DifficultyByLevelNumber) {
  const std::pair<int, LevelDifficulty> table[] = {
      {12, LevelDifficulty::MIDDLE},  {19, LevelDifficulty::MIDDLE}, {30, LevelDifficulty::HARD},
      {35, LevelDifficulty::MIDDLE},  {40, LevelDifficulty::HARD},   {41, LevelDifficulty::EASY},
      {495, LevelDifficulty::MIDDLE}, {500, LevelDifficulty::HARD},  {505, LevelDifficulty::EASY},
      {510, LevelDifficulty::EASY},   {1, LevelDifficulty::EASY}};
  for (auto [level, expected] : table)
    EXPECT_EQ(GameManager::DifficultyOf(level), expected) << level;
}

}  // namespace
}  // namespace triptych::testing

namespace triptych::testing {
namespace {

TEST_F(BoardTest, TwoScreensDuringASceneSwapKeepTheirStagesApart) {
  StartStage(Row("AAAB"));
  RecordingServices otherServices;
  {
    LevelBoard stacked(otherServices);
    stacked.loader.StartGame(OneVariant({FixedStage(4, 4, 7, {Stack(0, 0, 0, Type::BOT, 3)})}));
    EXPECT_EQ(stacked.creator.Cards.size(), 3u);
    EXPECT_EQ(board->creator.Cards.size(), 4u) << "stack tiles went to the other placer";
  }
  // A screen going away while another lives leaves the other's listeners alone...
  LevelBoard empty(otherServices);
  empty.loader.StartGame(OneVariant({FixedStage(4, 4, 7, {})}));
  // ... and the empty incoming screen is not cleared by this screen's triple.
  for (int i = 0; i < 3; ++i) Tap(Record(i));
  Advance(1.0);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(won, 0);
  Tap(Record(3));
  EXPECT_EQ(board->lower.Cards.size(), 1u) << "taps still reach this screen";
}

}  // namespace
}  // namespace triptych::testing
