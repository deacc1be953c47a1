// The thinking player: it sees only what a person sees, plays the tray safely, and wins far
// more of the winnable deals than the auto-player does.

#include "core/levelgen/thinking_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "core/levelgen/board_model.h"
#include "core/levelgen/board_shapes.h"
#include "core/levelgen/player_check.h"
#include "formats/format.h"
#include "stage_fixtures.h"

namespace triptych::levelgen {
namespace {

using testing::FixedStage;
using testing::OpenRows;
using testing::Stack;
constexpr CardColor G = CardColor::GREEN, R = CardColor::RED, B = CardColor::BLUE;

TEST(ThinkingPlayer, SeesOpenTilesAndCoveredOnesWhoseEdgeShowsNeverHiddenOnes) {
  // Tile 0 lies on top. Tile 1 is exactly under it (hidden); tile 2 half under it (shows);
  // the stack's lower tiles lie exactly under its top tile (their faces do not show).
  FullInfo s = FixedStage({{2, 2, 0, G, 0}, {2, 2, 1, R, 0}, {3, 2, 1, B, 0}}, 10, 8);
  s.cards.push_back(Stack(7, 2, 0, Type::BOT, {{G, 1}, {R, 1}, {B, 1}}));
  BoardLayout layout;
  ASSERT_TRUE(BuildLayout(s, layout));
  const TileSet seen = VisibleTiles(layout, TileSet{});
  std::vector<int> shown;
  for (int t = 0; t < layout.Size(); ++t) {
    if (seen.Test(t)) shown.push_back(layout.tiles[t].record * 10 + layout.tiles[t].height);
  }
  // Records 0 and 2 show, record 1 does not; of the stack (record 3) only its top (height 2).
  EXPECT_EQ(shown, (std::vector<int>{0, 20, 32}));
}

TEST(ThinkingPlayer, CompletesTriplesAndKeepsTheTrayFromFilling) {
  // A tray of four: two pairs leave one slot, so the safe order finishes each pair before
  // bringing a new face. A careless player dies on the third new face.
  const FullInfo s = OpenRows(
      {{{G, 0}, {G, 0}, {R, 0}, {R, 0}, {B, 0}, {B, 0}}, {{G, 0}, {R, 0}, {B, 0}}}, 12, 4, 4);
  BoardLayout layout;
  ASSERT_TRUE(BuildLayout(s, layout));
  const BoardModel model = MakeModel(layout, FixedFaces(s, layout));
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Rng rng(seed);
    EXPECT_TRUE(PlayStageThinking(model, rng)) << "seed " << seed;
  }
}

TEST(ThinkingPlayer, WinsMostWinnableDealsOfTheShippedSmallStages) {
  const std::filesystem::path data = std::filesystem::path(TRIPTYCH_LEVELS) / "Data";
  std::vector<ExportInfo> levels;
  for (int n = 1; n <= 60; ++n) {
    std::ifstream in(data / ("base" + std::to_string(n) + ".level"), std::ios::binary);
    if (!in) break;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ExportInfo info;
    ASSERT_TRUE(Format::TryFromByteArray<ExportInfo>(bytes, info)) << n;
    levels.push_back(std::move(info));
  }
  if (levels.empty()) GTEST_SKIP() << "no baked level files";
  PlayerCheckOptions o;
  o.maxTiles = 36;
  o.deals = 4;
  const PlayerCheck c = CheckPlayers(levels, o);
  ASSERT_GT(c.winnable, 100);
  EXPECT_GT(c.thinking, c.winnable * 85 / 100);
  EXPECT_GT(c.thinking, c.bestTile + c.winnable / 4) << "far stronger than the auto-player";
}

// Layered outlines keep every tile's face in sight from the start (a stack's lower tiles
// excepted), and no tile lies exactly on another outside a stack.
TEST(LayeredShapes, EveryTileShowsACornerAndNoneLiesExactlyOnAnother) {
  Rng rng(5);
  for (Shape shape : {Shape::Terrace, Shape::Halo, Shape::Bridge, Shape::Towers, Shape::Heart,
                      Shape::Diamond, Shape::Cross}) {
    ShapeSpec wanted;
    wanted.shape = shape;
    wanted.width = 14;
    wanted.height = 12;
    wanted.layers = 5;
    wanted.stacks = 3;
    wanted.stackHeight = 3;
    wanted.stackTypes = {Type::BOT, Type::TOP, Type::LEFT, Type::RIGHT};
    const std::vector<Placement> sketch = SketchBoard(wanted, rng);
    FullInfo s;
    ToRecords(sketch, s.cards, s.map);
    s.map.maxRow = 7;
    BoardLayout layout;
    ASSERT_TRUE(BuildLayout(s, layout));
    EXPECT_GE(layout.Size(), 45) << ShapeName(shape);
    EXPECT_EQ(layout.Size() % 3, 0) << ShapeName(shape);
    const TileSet seen = VisibleTiles(layout, TileSet{});
    std::set<std::pair<int, int>> places;
    for (const CardInfo& c : s.cards) {
      EXPECT_TRUE(places.insert({c.Xpos, c.Ypos}).second)
          << ShapeName(shape) << " two tiles at " << c.Xpos << "," << c.Ypos;
    }
    for (int t = 0; t < layout.Size(); ++t) {
      const ModelTile& m = layout.tiles[t];
      const bool underItsStack = m.height < std::max(1, s.cards[m.record].count) - 1;
      EXPECT_EQ(seen.Test(t), !underItsStack) << ShapeName(shape) << " tile " << t;
    }
  }
}

}  // namespace
}  // namespace triptych::levelgen
