// The tray: insertion next to equals, triples, the loss rule, Release, return and Refresh.

#include <set>

#include "board_helpers.h"
#include "core/buster_events.h"

namespace triptych::testing {
namespace {

// Plays short boards by tapping tiles in a given order and compares the tray, the side buffer and
// the recorded services with the expected result. A tap moves a tile from the board to the tray,
// where three equal tiles are marked and leave after a delay. The booster events send tiles the
// other way or reshuffle the board, and while they animate, further presses and taps are ignored.
// For that reason most tests advance time between steps, and the amounts they advance are part of
// what is checked.
class TrayTest : public BoardTest {
 protected:
  void TapAll(const std::string& indices) {
    // Each character is one record index, so only the first ten tiles of a board can be named.
    for (char c : indices) Tap(Record(c - '0'));
  }
};

struct InsertCase {
  std::string board;
  std::string taps;  // record indices, in order
  std::string tray;
};

class Insertion : public TrayTest, public ::testing::WithParamInterface<InsertCase> {};

// Traced for ABCB: the tray grows A, AB, ABC, and the second B then goes in beside the first,
// giving ABBC.
TEST_P(Insertion, EqualTilesSitTogetherNewFacesGoRight) {
  const auto& c = GetParam();
  StartStage(Row(c.board));
  TapAll(c.taps);
  EXPECT_EQ(TrayFaces(), c.tray);
  // The arrival order is kept apart from the slot order.
  ASSERT_EQ(board->lower.CardsRow.size(), c.taps.size());
  // In the ABA case the slots read AAB, yet the newest arrival is the second A, Record(2), and not
  // the B at the right end.
  EXPECT_EQ(board->lower.CardsRow.back(), Record(c.taps.back() - '0'));
}

// In ABAAA the fourth tap completes a triple (AAAB). The fifth A cannot join tiles that are
// already leaving, so it starts anew at the right end: AAABA. The generated names keep to letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Tray, Insertion,
    ::testing::Values(InsertCase{"ABA", "012", "AAB"}, InsertCase{"ABCA", "0123", "AABC"},
                      InsertCase{"ABAB", "0123", "AABB"}, InsertCase{"ABCB", "0123", "ABBC"},
                      InsertCase{"AABA", "0123", "AAAB"},
                      // The fourth arrives while three are on their way out.
                      InsertCase{"AAAA", "0123", "AAAA"}, InsertCase{"ABAAA", "01234", "AAABA"}),
    [](const auto& p) { return p.param.board + "_taps_" + p.param.taps; });

TEST_F(TrayTest, TripleLeavesAfterItsDelayThenTheStageIsCleared) {
  StartStage(Row("AAAB"));
  TapAll("012");
  // The mark is set by the third tap itself, before any time passes; only the removal is delayed.
  for (Card* c : board->lower.Cards) EXPECT_TRUE(c->ReadyToRemove);
  Advance(0.45);
  EXPECT_EQ(board->lower.Cards.size(), 3u);
  Advance(0.20);  // 0.65 s: two tiles gone, last one first
  ASSERT_EQ(board->lower.Cards.size(), 1u);
  EXPECT_EQ(board->lower.Cards[0], Record(0));
  Advance(0.10);  // 0.75 s: all gone from the slots, the group still listed
  EXPECT_TRUE(board->lower.Cards.empty());
  // An empty tray is not yet a finished triple: the counter rises only when the group leaves
  // UniqCards, a little after the last slot is freed.
  EXPECT_EQ(removed, 0);
  EXPECT_FALSE(board->lower.UniqCards.empty());
  Advance(0.10);
  EXPECT_EQ(removed, 1);
  EXPECT_TRUE(board->lower.UniqCards.empty());
  // The sound plays once for each tile of the triple, not once for the group.
  EXPECT_EQ(services.Count("core_get3"), 3);
  EXPECT_TRUE(Record(0)->Visible()) << "vanishes 360 ms after it left";
  Advance(0.3);
  EXPECT_FALSE(Record(0)->Visible());
  EXPECT_EQ(won, 0) << "a tile is still on the board";

  // The lone B moves to the tray and empties the board, but it can never form a triple there, so
  // the stage stays uncleared.
  Tap(Record(3));
  EXPECT_TRUE(board->gameManager.Cards.empty());
  EXPECT_EQ(won, 0) << "cleared only once the tray is empty too";
}

TEST_F(TrayTest, StageIsClearedWhenTheLastTripleLeaves) {
  StartStage(Row("AAA"));
  // The board is empty after these taps, but the three tiles still sit in the tray, so the win has
  // to wait for them.
  TapAll("012");
  EXPECT_EQ(won, 0);
  Advance(1.0);
  EXPECT_EQ(won, 1);
  EXPECT_EQ(finalWon, 1);
}

struct LossCase {
  std::string board;
  int capacity;
  std::string taps;
  bool lost;
};

class Loss : public TrayTest, public ::testing::WithParamInterface<LossCase> {};

// No time passes between taps, so finished triples are still in the tray when the slots are
// counted. AAABCD with 4 slots holds six tiles, less the triple makes 3, and play goes on; one
// more tile makes 4 and the stage is lost.
TEST_P(Loss, FullGroupsDoNotCountAgainstTheSlots) {
  const auto& c = GetParam();
  StartStage(Row(c.board, c.capacity));
  TapAll(c.taps);
  // Compares only whether a loss was raised, not how often.
  EXPECT_EQ(lost > 0, c.lost) << c.board << " taps " << c.taps;
}

INSTANTIATE_TEST_SUITE_P(Tray, Loss,
                         ::testing::Values(LossCase{"ABCDEFG", 7, "0123456", true},
                                           LossCase{"ABCDEF", 7, "012345", false},
                                           LossCase{"AABCDEA", 7, "0123456", false},
                                           LossCase{"AAABCD", 4, "012345", false},
                                           LossCase{"AAABCDE", 4, "0123456", true}),
                         [](const auto& p) {
                           return p.param.board + "_in_" + std::to_string(p.param.capacity) +
                                  "_slots";
                         });

struct ReleaseCase {
  std::string board;
  std::string taps;
  std::string left;  // tray after the release
};

class Release : public TrayTest, public ::testing::WithParamInterface<ReleaseCase> {};

// Half is rounded down but is at least one: 1 tile releases 1, 5 release 2, 6 release 3. Only
// tiles that are not leaving count, so AAABC has two candidates and gives up just the B.
TEST_P(Release, HalfOfTheTrayFromTheLeftGoesToTheSideBuffer) {
  const auto& c = GetParam();
  StartStage(Row(c.board));
  TapAll(c.taps);
  const std::size_t before = board->lower.Cards.size();
  // Collected before the event, because the release takes these tiles out of the tray. The
  // difference in length between the tray and the expected remainder tells how many to expect.
  std::vector<Card*> leftmost;
  for (Card* t : board->lower.Cards) {
    if (!t->ReadyToRemove && leftmost.size() < before - c.left.size()) leftmost.push_back(t);
  }
  BusterEvents::Release.Invoke(false);
  EXPECT_EQ(TrayFaces(), c.left);
  auto buffer = MapCreator::GetBuffer();
  for (std::size_t i = 0; i < leftmost.size(); ++i) {
    Card* t = leftmost[i];
    EXPECT_TRUE(t->Active);
    // Side buffer cells lie two columns apart on row -2, so the released tiles land at x = 4, 6
    // and 8 in tray order.
    EXPECT_EQ(t->pos, (Vec2i{4 + 2 * static_cast<int>(i), -2}));
    EXPECT_TRUE(buffer[i]->Contains(t));
    EXPECT_NEAR(t->Position().x, buffer[i]->transformPosition.x + 0.2483934f, 1e-5);
  }
  EXPECT_EQ(services.Count("core_boost1"), 1);
  // The state stays Animating until the tiles have landed, which is what shuts out a second press.
  EXPECT_EQ(GameManager::GameState, State::Animating);
  Advance(0.3);
  EXPECT_EQ(GameManager::GameState, State::Playing);
}

INSTANTIATE_TEST_SUITE_P(Tray, Release,
                         ::testing::Values(ReleaseCase{"A", "0", ""},
                                           ReleaseCase{"ABCDE", "01234", "CDE"},
                                           ReleaseCase{"ABCDEFG", "012345", "DEF"},
                                           // Tiles of a triple on its way out stay.
                                           ReleaseCase{"AAABC", "01234", "AAAC"}),
                         [](const auto& p) { return p.param.board + "_taps_" + p.param.taps; });

// Two level screens overlap during a scene swap: the one going away leaves the side buffer
// of the other, and the tiles released to it, alone.
TEST_F(TrayTest, SideBufferSurvivesAnotherBoardGoingAway) {
  StartStage(Row("AB"));
  TapAll("01");
  BusterEvents::Release.Invoke(false);
  Advance(0.3);
  Card* a = Record(0);
  const auto before = MapCreator::GetBuffer();
  ASSERT_TRUE(before[0]->Contains(a));
  {
    // The services are declared first so that they outlive the second board, which holds on to
    // them until the closing brace destroys both.
    RecordingServices others;
    LevelBoard second(others);
  }
  const auto after = MapCreator::GetBuffer();
  EXPECT_EQ(after, before);
  EXPECT_TRUE(after[0]->Contains(a));
  // The tile can still be played from the side buffer; as a new arrival it goes to the right of B.
  Tap(a);
  EXPECT_EQ(TrayFaces(), "BA");
}

TEST_F(TrayTest, ReleaseWrapsRoundTheSideBufferAndStacks) {
  StartStage(Row("ABCDEFGH"));
  auto buffer = MapCreator::GetBuffer();
  auto release = [&](const std::string& taps) {
    TapAll(taps);
    BusterEvents::Release.Invoke(false);
    // Without this wait the state would still be Animating and the next taps would be ignored.
    Advance(0.3);
  };
  release("01");   // A -> cell 0
  release("2");    // B (leftmost) -> first empty cell: 1
  release("345");  // C -> cell 2, D wraps to cell 0 and lies on A
  ASSERT_EQ(buffer[0]->AssignedCards.size(), 2u);
  Card* a = Record(0);
  Card* d = Record(3);
  EXPECT_EQ(buffer[0]->AssignedCards[1], d);
  EXPECT_EQ(d->layer, 3);
  // A pile in the side buffer follows the same covering rule as the board: only the top tile is
  // open.
  EXPECT_TRUE(a->Hidden);
  EXPECT_FALSE(d->Hidden);
  EXPECT_NEAR(d->Position().y - a->Position().y, 0.2f * MapCreator::defaultScale, 1e-5);
  // D went to cell 0, so the next release without an empty cell starts at cell 1.
  EXPECT_EQ(board->lower._j, 1);
  // The tray holds E, F and G here; half of three is one, so E alone lands on B.
  release("6");  // every cell holds tiles: continue at cell 1
  EXPECT_EQ(buffer[1]->AssignedCards.size(), 2u);
  // Taking the top of a pile opens the tile under it.
  Tap(d);
  EXPECT_FALSE(a->Hidden);
}

TEST_F(TrayTest, ReleaseChargesOnlyAfterTheFreeUseAndNeverWhenFree) {
  StartStage(Row("ABCD"));
  TapAll("0");
  BusterEvents::Release.Invoke(false);
  EXPECT_EQ(services.spent[0], 0);
  Advance(0.3);
  // The test marks the free use as spent by hand, so from here on a paid release would show up in
  // the count.
  services.freeSpent[0] = true;
  TapAll("1");
  // The argument true makes this release free of charge, even though the free use is gone.
  BusterEvents::Release.Invoke(true);
  EXPECT_EQ(services.spent[0], 0);
  Advance(0.3);
  TapAll("23");
  // C goes to the side buffer and D stays, which is why the tray holds one tile below.
  BusterEvents::Release.Invoke(false);
  EXPECT_EQ(services.spent[0], 1);
  // A second press during the animation does nothing at all.
  BusterEvents::Release.Invoke(false);
  EXPECT_EQ(services.spent[0], 1);
  EXPECT_EQ(board->lower.Cards.size(), 1u);
  // Neither do taps.
  Tap(Record(0));
  // A lies in the side buffer and would be open to a tap if the state were Playing.
  EXPECT_TRUE(Record(0)->Active);
}

TEST_F(TrayTest, ReturnPutsTheLastTileBackAndCoversWhatItCovered) {
  StartStage(FixedStage(
      4, 4, 7, {Tile(0, 0, 1, CardColor::RED), Tile(1, 1, 0), Tile(2, 2, 0, CardColor::BLUE)}));
  Card* top = Record(1);
  // Taken before the tap, as the tile's position changes once it flies to the tray.
  const Vec3 home = top->Position();
  Tap(top);
  ASSERT_FALSE(Record(0)->Hidden);
  Tap(Record(2));
  Tap(Record(0));
  // Tiles return in the reverse of the order they arrived, whatever their slots are.
  BusterEvents::ReleaseLast.Invoke();  // the red tile goes back first
  Advance(0.6);
  BusterEvents::ReleaseLast.Invoke();  // blue
  Advance(0.6);
  BusterEvents::ReleaseLast.Invoke();  // green, onto the red one
  EXPECT_TRUE(top->Active);
  EXPECT_EQ(top->Position(), home);
  // A returning tile takes no taps until it is home, but it covers the red tile at once.
  EXPECT_TRUE(top->locked_input);
  EXPECT_TRUE(Record(0)->Hidden);
  EXPECT_TRUE(board->lower.Cards.empty());
  EXPECT_EQ(board->gameManager.Cards.size(), 3u);
  EXPECT_EQ(services.Count("core_boost2"), 3);
  Advance(0.6);
  EXPECT_FALSE(top->locked_input);
  Tap(top);
  EXPECT_FALSE(Record(0)->Hidden);
}

TEST_F(TrayTest, ReturnOfASideBufferTilePutsItBackOnItsPile) {
  StartStage(Row("ABC"));
  TapAll("01");
  BusterEvents::Release.Invoke(false);  // A -> cell 0
  Advance(0.3);
  Card* a = Record(0);
  Tap(a);
  // A entered the tray again after B, so it is the last arrival. It goes back to the cell it was
  // tapped in, not to its first place on the board, and without the return sound.
  BusterEvents::ReleaseLast.Invoke();
  EXPECT_EQ(a->pos, (Vec2i{4, -2}));
  EXPECT_TRUE(MapCreator::GetBuffer()[0]->Contains(a));
  EXPECT_EQ(services.Count("core_boost2"), 0);
  EXPECT_EQ(TrayFaces(), "B");
}

TEST_F(TrayTest, NothingReturnsWhileItsTripleLeavesOrAfterARefresh) {
  StartStage(Row("AAABCD"));
  TapAll("012");
  // The last arrival belongs to the marked triple, so the event does nothing and does not even
  // start an animation.
  BusterEvents::ReleaseLast.Invoke();
  EXPECT_EQ(board->lower.Cards.size(), 3u);
  EXPECT_EQ(GameManager::GameState, State::Playing);
  Advance(1.0);
  TapAll("3");
  EXPECT_TRUE(services.returnEnabled);
  // A refresh drops what could be returned; the B in the tray stays there for good until a newer
  // tile arrives.
  BusterEvents::Refresh.Invoke();
  EXPECT_FALSE(services.returnEnabled);
  Advance(1.6);
  BusterEvents::ReleaseLast.Invoke();
  EXPECT_EQ(board->lower.Cards.size(), 1u);
  TapAll("4");
  EXPECT_TRUE(services.returnEnabled);
  // Only C, tapped after the refresh, can go back; B still cannot.
  BusterEvents::ReleaseLast.Invoke();
  EXPECT_EQ(TrayFaces(), "B");
}

TEST_F(TrayTest, RefreshReshufflesFacesOnceAndKeepsTheirCounts) {
  StartStage(Row("AABBCCDDEE"));
  auto faces = [&] {
    // A multiset keeps duplicates, so it shows that each face occurs as often as before, wherever
    // it now lies.
    std::multiset<int> m;
    for (Card* c : board->gameManager.Cards) m.insert(c->Index);
    return m;
  };
  const auto before = faces();
  std::vector<int> order;
  for (Card* c : board->gameManager.Cards) order.push_back(c->Index);
  BusterEvents::Refresh.Invoke();
  EXPECT_EQ(services.Count("core_boost3"), 1);
  EXPECT_EQ(services.spent[2], 0);
  Advance(0.5);
  // With the free use marked as spent, a press that wrongly got through would be charged and
  // noticed.
  services.freeSpent[2] = true;
  BusterEvents::Refresh.Invoke();  // still animating: nothing, no charge
  EXPECT_EQ(services.spent[2], 0);
  // At 1.1 s the faces have already changed, while the state returns to Playing only later, by 1.7
  // s.
  Advance(0.6);
  EXPECT_EQ(faces(), before);
  std::vector<int> after;
  for (Card* c : board->gameManager.Cards) after.push_back(c->Index);
  EXPECT_NE(after, order);
  Advance(0.6);
  EXPECT_EQ(GameManager::GameState, State::Playing);
  BusterEvents::Refresh.Invoke();
  EXPECT_EQ(services.spent[2], 1);
}

TEST_F(TrayTest, HintGlowsTheMissingThirdWithTheSecondPrebooster) {
  board->context.prebooster2_active = true;
  StartStage(Row("ABAA"));
  // One A in the tray is not enough for a hint; it takes two, so that a single tile would complete
  // the triple.
  TapAll("0");
  EXPECT_FALSE(Record(2)->ShineShown());
  TapAll("2");
  EXPECT_TRUE(Record(3)->ShineShown());
  EXPECT_TRUE(Record(3)->Pulsing());
  EXPECT_FALSE(Record(1)->ShineShown());
  TapAll("3");
  // Once the third A is taken there is nothing left to point at, and the glow must be gone from
  // the whole board.
  for (Card* c : board->gameManager.Cards) EXPECT_FALSE(c->ShineShown());
}

}  // namespace
}  // namespace triptych::testing
