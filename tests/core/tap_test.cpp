// Taps on a tile, the order in which tap and booster listeners see them, and the
// falling-in of the board before taps are taken.

#include "board_helpers.h"
#include "core/buster_events.h"

namespace triptych::testing {
namespace {

// Presses and releases tiles through their pointer handlers, then reads what changed: the tile's
// order, scale and place, the calls the services recorded and what the PressedOn listeners saw. A
// press lifts and enlarges a tile; the release decides whether it was a tap. The listener slot,
// not the order of subscribing, settles who sees the tile before the rules move it. The last tests
// advance time by hand, since the board takes no input until its tiles have fallen in.
class TapTest : public BoardTest {
 protected:
  CardBlackout& Touch(Card* card) { return *board->creator.BlackoutOf(card); }
  int taps = 0;
};

TEST_F(TapTest, ReleaseWithinAHundredPixelsIsATap) {
  StartStage(Row("ABC"));
  CardBlackout::PressedOn.Subscribe(ListenerSlot::After, [this](Card*) { ++taps; });
  // The limit is inclusive: a release at (10, 110) is 100 pixels from the press and still a tap,
  // one at (10, 111) is not.
  const std::pair<float, bool> table[] = {{0, true}, {100, true}, {101, false}};
  int i = 0;
  for (auto [distance, tapped] : table) {
    Card* card = Record(i++);
    Touch(card).OnPointerDown({10, 10});
    EXPECT_EQ(card->PictureOrder(), 1000) << "lifted while pressed";
    const float rest = 2 * MapCreator::Scale;
    EXPECT_FLOAT_EQ(card->Scale().x, rest * 1.2f);
    Touch(card).OnPointerUp({10, 10 + distance});
    EXPECT_EQ(!card->Active, tapped) << distance;
    // A release too far away has to undo the press, or the tile would stay enlarged above the
    // others.
    if (!tapped) {
      EXPECT_EQ(card->PictureOrder(), card->layer);
      EXPECT_FLOAT_EQ(card->Scale().x, rest);
    }
  }
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(services.Count("core_tap"), 2);
  EXPECT_EQ(services.vibrations, 2);
}

TEST_F(TapTest, CoveredBlockedAndLessonBlockedTilesRaiseNothing) {
  StartStage(FixedStage(4, 4, 7, {Tile(0, 0, 1), Tile(1, 1, 0), Tile(2, 2, 1)}));
  CardBlackout::PressedOn.Subscribe(ListenerSlot::After, [this](Card*) { ++taps; });
  Card* covered = Record(0);
  const Vec3 scale = covered->Scale();
  Touch(covered).OnPointerDown({0, 0});
  EXPECT_EQ(covered->Scale(), scale) << "no press feedback";
  Touch(covered).OnPointerUp({0, 0});
  Card* lesson = Record(1);
  lesson->SetTutorialUnavailable();
  Tap(lesson);
  EXPECT_TRUE(lesson->Active);
  // Lifting the first block leaves locked_input as the one thing that can stop the second tap.
  lesson->SetTutorialAvailable();
  lesson->locked_input = true;
  Tap(lesson);
  EXPECT_EQ(taps, 0);
  EXPECT_TRUE(board->lower.Cards.empty());
}

TEST_F(TapTest, TapBeforeThePlayStartsStillReachesListenersButTakesNothing) {
  // Started step by step, the stage has its input but is not yet Playing, which the assertion
  // below confirms.
  board->loader.StartGame(OneVariant({Row("AB")}));
  board->gameManager.InitInput();
  CardBlackout::PressedOn.Subscribe(ListenerSlot::After, [this](Card*) { ++taps; });
  ASSERT_NE(GameManager::GameState, State::Playing);
  Tap(Record(0));
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(Record(0)->Active);
  EXPECT_FLOAT_EQ(Record(0)->Scale().x, 2 * MapCreator::Scale);
}

TEST_F(TapTest, LessonsSeeTheTileOnTheBoardObserversSeeItInTheTray) {
  StartStage(Row("AB"));  // the rules already listen
  std::vector<std::string> seen;
  CardBlackout::PressedOn.Subscribe(ListenerSlot::After, [&](Card* c) {
    seen.push_back(c->Active ? "after:board" : "after:tray");
  });
  // Subscribed last yet called first, because the Before slot runs ahead of the rules.
  CardBlackout::PressedOn.Subscribe(ListenerSlot::Before, [&](Card* c) {
    seen.push_back(c->Active ? "before:board" : "before:tray");
  });
  Tap(Record(0));
  EXPECT_EQ(seen, (std::vector<std::string>{"before:board", "after:tray"}));

  seen.clear();
  BusterEvents::Release.Subscribe(ListenerSlot::After, [&](bool) {
    seen.push_back(board->lower.Cards.empty() ? "released" : "not yet");
  });
  // The tray re-subscribing (a new screen) keeps its place ahead of observers.
  BusterEvents::Release.Invoke(false);
  EXPECT_EQ(seen, (std::vector<std::string>{"released"}));
  // The listener refers to this test's own vector, so it must be gone before the test returns.
  BusterEvents::Release.Clear(ListenerSlot::After);
}

TEST_F(TapTest, BoardFallsInWithStaggeredDelaysThenTakesTaps) {
  // Must be set before the cards are made: the static_cast below relies on their views being
  // RecordingView.
  board->creator.CardPrefab = [] { return std::make_unique<RecordingView>(); };
  board->loader.StartGame(OneVariant({Row("AAABBBCCCDDDEE")}));
  board->gameManager.AnimTilesStart();
  EXPECT_EQ(services.blocks, 1);
  const float expected[] = {0,    0,    0,    0,    0.05f, 0.05f, 0.05f,
                            0.1f, 0.1f, 0.1f, 0.1f, 0.15f, 0.15f, 0.15f};
  const auto& cards = board->gameManager.Cards;
  for (std::size_t k = 0; k < cards.size(); ++k) {
    // The last card falls first, so k counts from the back; the delay steps cover 4, 3, 4 and 3
    // tiles.
    auto& view = static_cast<RecordingView&>(cards[cards.size() - 1 - k]->View());
    EXPECT_FLOAT_EQ(view.delay, expected[k]) << "k = " << k;
    EXPECT_FLOAT_EQ(view.fallFrom.y, cards[cards.size() - 1 - k]->Position().y + 13);
  }
  // 14 tiles: 0.05 * 4.2 + 1.9 = 2.11 s, the landing sound halfway.
  Advance(1.0);
  EXPECT_EQ(services.Count("tile_appear"), 0);
  Advance(0.1);
  EXPECT_EQ(services.Count("tile_appear"), 1);
  // Now at 2.05 s, just short of the full 2.11 s.
  Advance(0.95);
  EXPECT_FALSE(board->gameManager.InputEnabled());
  Advance(0.1);
  EXPECT_TRUE(board->gameManager.InputEnabled());
  EXPECT_EQ(services.unlocks, 1);
}

TEST_F(TapTest, EmptyBoardStillWaitsBeforeTakingInput) {
  // Without tiles only the fixed 1.9 s remain, so 1.89 s is too early and 1.91 s is enough.
  board->gameManager.AnimTilesStart();
  Advance(1.89);
  EXPECT_FALSE(board->gameManager.InputEnabled());
  Advance(0.02);
  EXPECT_TRUE(board->gameManager.InputEnabled());
}

}  // namespace
}  // namespace triptych::testing
