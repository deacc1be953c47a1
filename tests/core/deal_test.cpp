// Face deal: random from a colour list, fixed from the records with or without a
// reshuffle, removal of one face, and a change of tile style.

#include <algorithm>
#include <map>
#include <set>

#include "board_helpers.h"

namespace triptych::testing {
namespace {

// n open tiles on a row, faces left to the deal.
FullInfo Dealt(int n, std::vector<CardAmount> colours) {
  // Row supplies only the layout here; its letters give way to the deal, because cardsType 0 draws
  // faces from cardColors.
  FullInfo s = Row(std::string(static_cast<std::size_t>(n), 'A'));
  s.cardsType = 0;
  s.cardColors = std::move(colours);
  s.shuffleProbability = 100;  // never read for a random deal
  return s;
}

using FaceCount = std::map<std::pair<CardColor, int>, int>;

// A face that no tile shows has no entry, so comparing two of these maps also catches faces that
// should not be there.
FaceCount Count(const std::vector<Card*>& cards) {
  FaceCount m;
  for (const Card* c : cards) ++m[{c->FaceColor(), c->Index}];
  return m;
}

// A colour entry {G, 2} offers the faces (G, 0) and (G, 1). The last field holds the expected
// number of tiles for each face.
struct DealCase {
  const char* name;
  int tiles;
  std::vector<CardAmount> colours;
  FaceCount faces;
};

class RandomDeal : public BoardTest, public ::testing::WithParamInterface<DealCase> {};

TEST_P(RandomDeal, EveryFaceOfTheListOnThreeTilesSkippingEmptyEntries) {
  const auto& c = GetParam();
  StartStage(Dealt(c.tiles, c.colours));
  EXPECT_EQ(Count(board->gameManager.Cards), c.faces) << c.name;
  // All tiles of a face show one picture, a picture of that face's colour.
  std::map<std::pair<CardColor, int>, std::string> picture;
  for (const Card* t : board->gameManager.Cards) {
    // emplace keeps the first picture seen for a face and returns that entry for later tiles, so
    // each tile is compared with the first one of its face.
    auto [it, fresh] = picture.emplace(std::pair{t->FaceColor(), t->Index}, t->GetSprite());
    EXPECT_EQ(it->second, t->GetSprite());
    EXPECT_NE(
        t->GetSprite().find(std::string("faces_default/") + ColorsNums::ColorName(t->FaceColor())),
        std::string::npos);
  }
}

constexpr auto G = CardColor::GREEN;
constexpr auto R = CardColor::RED;
constexpr auto B = CardColor::BLUE;

// Faces are handed out three tiles at a time in list order. With 9 tiles, G 2 and B 1 give G0, G1
// and B0 three tiles each; with 12, the fourth triple starts over at G0, which ends up with 6.
// Entries of zero or less are passed over on each round through the list.
INSTANTIATE_TEST_SUITE_P(
    Deals, RandomDeal,
    ::testing::Values(
        DealCase{"exact", 9, {{G, 2}, {R, 0}, {B, 1}}, {{{G, 0}, 3}, {{G, 1}, 3}, {{B, 0}, 3}}},
        DealCase{"more tiles start over",
                 12,
                 {{G, 2}, {R, 0}, {B, 1}},
                 {{{G, 0}, 6}, {{G, 1}, 3}, {{B, 0}, 3}}},
        DealCase{"wraps past a skipped first entry", 6, {{R, 0}, {B, 1}}, {{{B, 0}, 6}}},
        DealCase{
            "negative amounts skip too", 6, {{R, -2}, {G, 1}, {B, 1}}, {{{G, 0}, 3}, {{B, 0}, 3}}}),
    [](const auto& param) {
      std::string n = param.param.name;
      // Test names may hold only letters, digits and underscores, so "more tiles start over"
      // becomes "more_tiles_start_over".
      for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

TEST_F(BoardTest, RandomDealPlacesFacesAtRandom) {
  // Over a few deals the first tile does not always get the first face.
  std::set<int> firstFaces;
  // The seed is set once in SetUp and not per round, so each new board continues the random
  // sequence and can deal differently.
  for (int round = 0; round < 8; ++round) {
    board = std::make_unique<LevelBoard>(services);
    board->loader.StartGame(OneVariant({Dealt(12, {{G, 4}})}));
    firstFaces.insert(board->gameManager.Cards.front()->Index);
  }
  EXPECT_GT(firstFaces.size(), 1u);
}

TEST_F(BoardTest, ColourListWithoutFacesDealsNothingAndDoesNotHang) {
  // The sole entry offers no face, so a search for the next usable entry could go round forever.
  // The tiles are expected to stay at Index 0.
  StartStage(Dealt(3, {{R, 0}}));
  for (const Card* t : board->gameManager.Cards) EXPECT_EQ(t->Index, 0);
}

TEST_F(BoardTest, FixedDealKeepsRecordFacesUnlessAlwaysReshuffled) {
  const std::string faces = "ABCDEFGHAB";
  // Several rounds, so that a reshuffle that happens only now and then would show up too.
  for (int round = 0; round < 5; ++round) {
    board = std::make_unique<LevelBoard>(services);
    board->loader.StartGame(OneVariant({Row(faces)}));  // shuffleProbability 0
    for (std::size_t i = 0; i < faces.size(); ++i) {
      ASSERT_EQ(Record(static_cast<int>(i))->Index, faces[i] - 'A');
    }
  }
  FullInfo always = Row(faces);
  always.shuffleProbability = 100;
  board = std::make_unique<LevelBoard>(services);
  board->loader.StartGame(OneVariant({always}));
  std::string dealt;
  for (std::size_t i = 0; i < faces.size(); ++i)
    dealt += static_cast<char>('A' + Record(static_cast<int>(i))->Index);
  // A and B appear twice among the ten tiles, which leaves 10! / 4 = 907200 distinct orders, so a
  // reshuffle is very unlikely to land on the original one.
  EXPECT_NE(dealt, faces);
  EXPECT_EQ(Count(board->gameManager.Cards), Count(board->creator.Cards));
  std::string sorted = dealt;
  std::sort(sorted.begin(), sorted.end());
  // A reshuffle moves faces between tiles but neither adds nor drops one.
  EXPECT_EQ(sorted, "AABBCDEFGH");
}

TEST_F(BoardTest, ThirdPreboosterRemovesTheFirstTilesFace) {
  board->context.prebooster3_active = true;
  // The first tile is a B, and A, B and C have three tiles each, so B is the face that should go.
  StartStage(Row("BAACBBCAC"));
  board->gameManager.ReinitOneType();
  // The removal runs on the board's clock: all three faces are still there after 1.4 seconds, and
  // B is gone by 1.6.
  Advance(1.4);
  EXPECT_EQ(Count(board->gameManager.Cards).size(), 3u);
  Advance(0.2);
  const FaceCount after = Count(board->gameManager.Cards);
  EXPECT_EQ(after.count({G, 1}), 0u) << "face B is gone";
  // Tiles leave in triples, so the number left of each face must divide by three for the board to
  // stay clearable.
  for (auto [face, n] : after) EXPECT_EQ(n % 3, 0);
}

TEST_F(BoardTest, ThirdPreboosterLeavesAOneFaceBoardAlone) {
  board->context.prebooster3_active = true;
  StartStage(Row("AAA"));
  board->gameManager.ReinitOneType();
  // Well past the 1.6 seconds by which the test above sees its face removed.
  Advance(2);
  EXPECT_EQ(Count(board->gameManager.Cards), (FaceCount{{{G, 0}, 3}}));
}

// Lets a test switch the tile style while a board is alive. The starting value 7 shows the default
// pictures.
class StyledServices : public RecordingServices {
 public:
  int TileStyle() override { return style; }
  int style = 7;
};

TEST(TileStyle, ChangingTheStyleRedrawsFacesWithoutChangingMatches) {
  StyledServices services;
  LevelBoard board(services);
  board.loader.StartGame(OneVariant({Row("ABAB")}));
  // A copy of the list, so the checks after Reinit look at the same tiles whatever happens to the
  // manager's own list.
  auto before = board.gameManager.Cards;
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(before[0]->GetSprite().rfind("faces_default/", 0), 0u);
  services.style = 2;
  board.gameManager.Reinit();
  EXPECT_EQ(before[0]->GetSprite().rfind("faces_animals/", 0), 0u);
  EXPECT_EQ(before[0]->GetSprite(), before[2]->GetSprite());
  EXPECT_NE(before[0]->GetSprite(), before[1]->GetSprite());
  EXPECT_EQ(before[1]->Index, 1);
}

}  // namespace
}  // namespace triptych::testing

namespace triptych::testing {
namespace {

TEST_F(BoardTest, UnknownDealKindIsDealtAtRandom) {
  FullInfo stage = Row("AAAAAA");
  // Neither 0 nor 2, the kinds used for random and fixed deals elsewhere in these tests.
  stage.cardsType = 1;
  // Row made the tiles GREEN, so a tile still carrying its record's face would fail the PINK
  // check.
  stage.cardColors = {{CardColor::PINK, 2}};
  StartStage(stage);
  for (const Card* t : board->gameManager.Cards) {
    EXPECT_EQ(t->FaceColor(), CardColor::PINK);
    EXPECT_FALSE(t->GetSprite().empty());
  }
}

}  // namespace
}  // namespace triptych::testing
