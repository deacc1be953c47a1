// The stage solver against a plain exhaustive search, and the board rules of the model.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/levelgen/board_model.h"
#include "core/levelgen/rng.h"
#include "core/levelgen/stage_solver.h"
#include "stage_fixtures.h"

namespace triptych::levelgen {
namespace {

using testing::FixedStage;
using testing::OpenRows;
using testing::Stack;

// Exhaustive search written from the rules directly: cells and layers recomputed on every
// step, the tray as a list of faces.
struct Exhaustive {
  // Held by reference: the stage must outlive the search.
  const FullInfo& s;
  struct T {
    int x, y, layer;
    FaceValue face;
  };
  std::vector<T> tiles;
  // Sets of taken tiles from which no win was found. The mask alone identifies a position, because
  // the tray holds each face as often as it was taken, modulo 3, and the order of the tray has no
  // effect on the rules.
  std::set<std::vector<bool>> dead;

  explicit Exhaustive(const FullInfo& stage) : s(stage) {
    int maxLayer = -2;
    for (const CardInfo& c : s.cards) maxLayer = std::max(maxLayer, c.layer);
    for (const CardInfo& c : s.cards) {
      // Turns the record's layer round so that a larger number lies higher: with a deepest layer
      // of 2, layer 0 starts at 9 and layer 2 at 3. Each further stack tile adds 3, so the second
      // tile of a stack on layer 2 gets 6, level with a single tile on layer 1, and neither covers
      // the other.
      const int base = (maxLayer - c.layer + 1) * 3;
      for (int n = 0; n < std::max(1, c.count); ++n)
        tiles.push_back({c.Xpos, c.Ypos, base + 3 * n, {c.cardColor[n], c.colorNum[n]}});
    }
  }
  // A tile takes a 2x2 block of cells. With its anchor outside the grid it has none, so it neither
  // covers nor is covered. Otherwise each cell past the edge becomes (0, 0): anchored at (3, 3) on
  // a 4x4 grid, it takes (3, 3) and (0, 0).
  std::vector<std::pair<int, int>> Cells(const T& t) const {
    auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < s.map.width && y < s.map.height; };
    if (!in(t.x, t.y)) return {};
    std::vector<std::pair<int, int>> out;
    for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
      out.push_back(in(t.x + dx, t.y + dy) ? std::pair{t.x + dx, t.y + dy} : std::pair{0, 0});
    }
    return out;
  }
  bool Open(int i, const std::vector<bool>& gone) const {
    for (int j = 0; j < static_cast<int>(tiles.size()); ++j) {
      if (j == i || gone[j] || tiles[j].layer <= tiles[i].layer) continue;
      for (auto a : Cells(tiles[i])) {
        for (auto b : Cells(tiles[j])) {
          if (a == b) return false;
        }
      }
    }
    return true;
  }
  bool Win(std::vector<bool>& gone, std::vector<FaceValue>& tray) {
    // A cleared board with faces left in the tray is no win, which happens when the number of
    // copies of a face is not a multiple of three.
    if (std::all_of(gone.begin(), gone.end(), [](bool g) { return g; })) return tray.empty();
    if (dead.count(gone)) return false;
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
      if (gone[i] || !Open(i, gone)) continue;
      std::vector<FaceValue> next = tray;
      next.push_back(tiles[i].face);
      // The triple is looked for before the size of the tray, so a third copy may land in the last
      // slot. With three slots, a pair and its match clear, while a pair and another face lose.
      if (std::count(next.begin(), next.end(), tiles[i].face) == 3) {
        next.erase(std::remove(next.begin(), next.end(), tiles[i].face), next.end());
      } else if (static_cast<int>(next.size()) >= s.map.maxRow) {
        continue;  // the tray is full: lost
      }
      // `gone` is shared by the whole recursion and must be restored before returning or trying
      // the next tile; otherwise the mask put into `dead` below would describe another position.
      // The tray needs no undo, since each try works on a copy.
      gone[i] = true;
      const bool won = Win(gone, next);
      gone[i] = false;
      if (won) return true;
    }
    dead.insert(gone);
    return false;
  }
  bool Winnable() {
    std::vector<bool> gone(tiles.size(), false);
    std::vector<FaceValue> tray;
    return Win(gone, tray);
  }
};

FullInfo RandomSmallStage(Rng& rng) {
  const int faces = rng.Range(2, 4);
  std::vector<FaceValue> deck;
  // Three copies of each face, so every stage can be cleared as far as the counts go, and only
  // covering and tray size decide.
  for (int f = 0; f < faces; ++f) {
    for (int k = 0; k < 3; ++k) deck.push_back({static_cast<CardColor>(1 + f % 3), f});
  }
  rng.Shuffle(deck);
  FullInfo s;
  s.cardsType = 2;
  s.map = {rng.Range(3, 5), 5, 5};
  std::size_t used = 0;
  while (used < deck.size()) {
    CardInfo c;
    c.Xpos = rng.Range(0, 4);
    c.Ypos = rng.Range(0, 4);
    c.layer = rng.Range(0, 2);
    // A stack of two needs at least three undealt tiles, which keeps the inner loop within the
    // deck.
    c.count = used + 2 < deck.size() && rng.Chance(0.2) ? 2 : 1;
    c.type = c.count == 2 ? Type::BOT : Type::SIMPLE;
    for (int n = 0; n < c.count; ++n, ++used) {
      c.cardColor.push_back(deck[used].color);
      c.colorNum.push_back(deck[used].index);
    }
    s.cards.push_back(c);
  }
  return s;
}

TEST(StageSolver, AgreesWithExhaustiveSearchOnSmallStages) {
  // One random stream feeds all the cases, so an extra draw in the stage builder changes every
  // stage after it.
  Rng rng(7);
  int won = 0, lost = 0;
  for (int i = 0; i < 300; ++i) {
    const FullInfo s = RandomSmallStage(rng);
    BoardLayout layout;
    ASSERT_TRUE(BuildLayout(s, layout));
    const BoardModel model = MakeModel(layout, FixedFaces(s, layout));
    const SolveResult r = SolveStage(model);
    const bool expected = Exhaustive(s).Winnable();
    ASSERT_NE(r.outcome, SolveOutcome::Undecided) << "case " << i;
    ASSERT_EQ(r.outcome == SolveOutcome::Won, expected) << "case " << i;
    if (expected) {
      // The verdict could be right with a wrong tap order, so the order itself is played through
      // on the model.
      EXPECT_TRUE(ReplayWins(model, r.taps)) << "case " << i;
      ++won;
    } else {
      ++lost;
    }
  }
  // The sample must hold both kinds, or the agreement says little.
  EXPECT_GT(won, 30);
  EXPECT_GT(lost, 30);
}

TEST(StageSolver, ReportsUndecidedWhenTheBudgetRunsOut) {
  FullInfo s = FixedStage({});
  s.map = {4, 20, 20};
  // Eighteen open tiles of six faces: a win takes eighteen positions, more than two.
  for (int i = 0; i < 18; ++i) {
    CardInfo c;
    c.count = 1;
    // Anchors two cells apart give blocks that share no cell, in rows of nine, so all the tiles
    // are open from the start.
    c.Xpos = 2 * (i % 9);
    c.Ypos = 2 * (i / 9);
    c.cardColor = {CardColor::GREEN};
    c.colorNum = {i % 6};
    s.cards.push_back(c);
  }
  BoardLayout layout;
  ASSERT_TRUE(BuildLayout(s, layout));
  const BoardModel model = MakeModel(layout, FixedFaces(s, layout));
  // A search cut short must not pass for a proof that the stage is lost. The same model with the
  // default budget is won, for example by taking one face after another, which never leaves more
  // than two tiles in the tray.
  EXPECT_EQ(SolveStage(model, 2).outcome, SolveOutcome::Undecided);
  EXPECT_EQ(SolveStage(model).outcome, SolveOutcome::Won);
}

// Which tiles are open at the start, by the model's cover sets.
std::vector<int> OpenAtStart(const FullInfo& s) {
  BoardLayout layout;
  EXPECT_TRUE(BuildLayout(s, layout));
  std::vector<int> open;
  for (int t = 0; t < layout.Size(); ++t) {
    // The empty set stands for no tile taken yet.
    if (layout.OpenAfter(t, TileSet{})) open.push_back(t);
  }
  return open;
}

TEST(BoardModel, OpenTilesFollowCellsAndLayers) {
  const CardColor G = CardColor::GREEN;
  struct Case {
    const char* name;
    FullInfo stage;
    std::vector<int> open;
  };
  FullInfo stack = FixedStage({});
  // Faces go in bottom first, but the model numbers the tiles by heights 1, 2, 0, so the top one
  // is tile 1.
  stack.cards.push_back(Stack(0, 0, 0, Type::BOT, {{G, 0}, {G, 1}, {G, 2}}));
  // The smaller layer number lies on top here. In the quarter overlap, the tile at (1, 1) on layer
  // 0 covers the one at (0, 0) on layer 1 through cell (1, 1) alone.
  const std::vector<Case> cases = {
      {"same layer, shared cells: neither covers",
       FixedStage({{0, 0, 0, G, 0}, {1, 0, 0, G, 1}}),
       {0, 1}},
      {"higher layer covers a quarter overlap",
       FixedStage({{1, 1, 0, G, 0}, {0, 0, 1, G, 1}}),
       {0}},
      {"no shared cell, no cover", FixedStage({{0, 0, 0, G, 0}, {2, 0, 1, G, 1}}), {0, 1}},
      {"block past the edge falls back to cell (0, 0)",
       FixedStage({{3, 3, 0, G, 0}, {0, 0, 1, G, 1}}, 4, 4),
       {0}},
      {"position outside the grid covers nothing",
       FixedStage({{5, 5, 0, G, 0}, {0, 0, 1, G, 1}}, 4, 4),
       {0, 1}},
      // Tiles are listed upper stack tiles first, the record's own tile last.
      {"only the top of a stack is open", stack, {1}},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenAtStart(c.stage), c.open) << c.name;
}

TEST(BoardModel, TrayFullMeansLostUnlessTheTileCompletesATriple) {
  // Seven slots. Tiles 0-5: six faces; 6 and 7: two more BLUE 0; 8: RED 0.
  const CardColor B = CardColor::BLUE;
  const FullInfo s = OpenRows(
      {{{B, 0}, {B, 1}, {B, 2}, {B, 3}, {B, 4}, {B, 5}}, {{B, 0}, {B, 0}, {CardColor::RED, 0}}}, 14,
      4);
  BoardLayout layout;
  ASSERT_TRUE(BuildLayout(s, layout));
  const BoardModel model = MakeModel(layout, FixedFaces(s, layout));
  struct Case {
    std::vector<int> taps;
    ReplayOutcome outcome;
  };
  // In the last case five faces and a second BLUE 0 fill six slots, tile 7 clears the three copies
  // and leaves four, and tile 5 makes five. Alive is the outcome there because tile 8 is still on
  // the board.
  const std::vector<Case> cases = {
      {{0, 1, 2, 3, 4, 5}, ReplayOutcome::Alive},
      {{0, 1, 2, 3, 4, 5, 8}, ReplayOutcome::Lost},      // a seventh face: no free slot
      {{1, 2, 3, 4, 5, 6, 0}, ReplayOutcome::Lost},      // a pair fills the sixth and seventh slot
      {{0, 6, 1, 2, 3, 4, 5}, ReplayOutcome::Lost},      // pair plus five: the seventh slot fills
      {{0, 6, 1, 2, 3, 4, 7, 5}, ReplayOutcome::Alive},  // the third copy goes in the seventh slot
      {{0, 1, 2, 3, 4, 6, 7, 5}, ReplayOutcome::Alive},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Replay(model, c.taps), c.outcome) << ::testing::PrintToString(c.taps);
}

}  // namespace
}  // namespace triptych::levelgen
