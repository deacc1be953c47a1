// The lessons of the first levels on the headless game: which boosters each level allows,
// level 1's guided taps, the booster lessons run through taps, and a lesson left half-way.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/boosters/busters.h"
#include "core/game_manager.h"
#include "headless_game.h"
#include "platform/core/game_object.h"
#include "platform/io/settings_store.h"
#include "platform/ui/text.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_overlay.h"

namespace triptych::testing {
namespace {

constexpr Boosters kAll[] = {Boosters::RELEASE, Boosters::RELEASELAST, Boosters::REFRESH};

class LessonsTest : public HeadlessGame {
 protected:
  TutorialManager& lessons() { return TutorialManager::Instance(); }
  TutorialOverlay& overlay() {
    return *Find("Tutorial/TutorialManager")->GetComponent<TutorialOverlay>();
  }
  std::string HintShown() {
    if (!Shown("Tutorial/TextPanel")) return "";
    return Find("Tutorial/TextPanel/Label")->GetComponent<engine::Text>()->text;
  }
  std::vector<Card*> Takeable() {
    std::vector<Card*> open;
    for (Card* c : OpenTiles()) {
      if (!c->TutorialBlock) open.push_back(c);
    }
    return open;
  }
  // Taps open tiles through the screen, preferring faces the tray does not hold yet (so no
  // triple leaves the tray and the tray never fills), until `taps` are made.
  void TapAround(int taps) {
    for (int i = 0; i < taps; ++i) {
      std::vector<Card*> open = Takeable();
      ASSERT_FALSE(open.empty());
      auto fresh = std::find_if(open.begin(), open.end(), [this](Card* c) {
        return Board().gameManager.LowerCardAmount(c, false) == 0;
      });
      TapTile(fresh != open.end() ? *fresh : open.front());
      Run(0.5);
    }
  }
  int Blocked() {
    int n = 0;
    for (Card* c : Board().gameManager.Cards) n += c->TutorialBlock ? 1 : 0;
    return n;
  }
};

struct Gate {
  int level;
  bool release, back, refresh;
};

TEST_F(LessonsTest, EachLevelAllowsTheBoostersItsLessonsHaveTaught) {
  const Gate cases[] = {{1, false, false, false}, {2, false, false, false},
                        {4, false, false, false}, {5, false, false, false},
                        {6, true, false, false},  {7, false, false, false},
                        {8, true, true, false},   {9, false, false, false},
                        {10, true, true, true},   {20, true, true, true}};
  for (const Gate& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    TearDown();
    SetUp();
    WriteLevel(c.level, OneStageLevel(RowStage("ABCDEFG")));
    Play(c.level);
    const bool allowed[] = {c.release, c.back, c.refresh};
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(lessons().CanUse(kAll[b]), allowed[b]) << "booster " << b;
      // What may not be used is locked on screen, and its "Free" is not advertised.
      EXPECT_EQ(Bar().Vision(kAll[b])->blocked, !allowed[b]) << "booster " << b;
      if (!allowed[b]) {
        EXPECT_FALSE(Bar().Vision(kAll[b])->pulsing());
      }
    }
    // A locked button refuses the press: nothing leaves the tray.
    if (!c.release) {
      TapTile(OpenTiles().front());
      Run(0.5);
      TapBooster(Boosters::RELEASE);
      Run(1);
      EXPECT_EQ(Board().lower.Cards.size(), 1u);
    }
  }
  // Before a level starts (and once its screen is gone) nothing may be used.
  TutorialManager::Reset();
  for (Boosters b : kAll) EXPECT_FALSE(lessons().CanUse(b));
}

TEST_F(LessonsTest, LevelOneGuidesTileByTileThenHintsAtRandomAfterIdleTime) {
  WriteLevel(1, OneStageLevel(RowStage("AABBAB")));
  Play(1);
  EXPECT_EQ(metrics->sink().Count("tutor_enter"), 1);
  EXPECT_EQ(HintShown(), "Collect 3 identical chips");
  ASSERT_EQ(lessons().chosenCards.size(), 3u) << "the three A tiles, in list order";
  Card* first = lessons().chosenCards[0];
  Card* second = lessons().chosenCards[1];
  EXPECT_TRUE(first->ShineShown());
  EXPECT_FALSE(first->ShineInsideShown());
  Run(3);  // five seconds after the level started
  EXPECT_TRUE(overlay().PointerShown());
  Shot("lesson_level1_guided.png");

  // The guided tile: the shine moves on at once, the hand after five seconds.
  TapTile(first);
  EXPECT_FALSE(overlay().PointerShown());
  EXPECT_TRUE(second->ShineShown());
  Run(4.5);
  EXPECT_FALSE(overlay().PointerShown());
  Run(0.6);
  EXPECT_TRUE(overlay().PointerShown());

  // Another tile: the hints wait five idle seconds, then fall on a random guided tile.
  Card* other = nullptr;
  for (Card* c : OpenTiles()) {
    if (c->FaceNumber() == 1) other = c;
  }
  ASSERT_NE(other, nullptr);
  TapTile(other);
  Run(0.5);
  EXPECT_FALSE(overlay().PointerShown());
  EXPECT_FALSE(second->ShineShown());
  ASSERT_NE(lessons().randomCard, nullptr);
  Card* hinted = lessons().randomCard;
  Run(4);
  EXPECT_FALSE(hinted->ShineShown());
  Run(1);
  EXPECT_TRUE(hinted->ShineShown());
  EXPECT_TRUE(overlay().PointerShown());

  // The first level screen ever reported the start of the lessons, once.
  EXPECT_EQ(store->GetInt("TutorFirstTime", 1), 0);
  game->scenes().LoadScene(1);
  ASSERT_TRUE(WaitForPlay());
  EXPECT_EQ(metrics->sink().Count("tutor_enter"), 1);
}

TEST_F(LessonsTest, ReleaseLessonHoldsTheBoardUntilReleaseIsUsedThenPlayGoesOn) {
  WriteLevel(5, OneStageLevel(RowStage("ABCDEFGH", 8)));
  Play(5);
  TapAround(5);
  EXPECT_EQ(lessons().step(), TutorialManager::Step::Counting);
  EXPECT_EQ(Blocked(), 0);
  TapAround(1);
  Run(1.5);
  EXPECT_EQ(lessons().step(), TutorialManager::Step::BoosterLesson);
  EXPECT_EQ(Blocked(), static_cast<int>(Board().gameManager.Cards.size()));
  EXPECT_EQ(HintShown(), "Click to move half the chips to an additional area");
  EXPECT_TRUE(lessons().CanUse(Boosters::RELEASE));
  EXPECT_FALSE(lessons().CanUse(Boosters::REFRESH));
  EXPECT_FALSE(Bar().ReleaseVision->blocked);
  EXPECT_TRUE(Shown("Canvas/BustersHandler/Return/Visual/Black"));
  EXPECT_TRUE(Shown("Canvas/TutorialBlackField"));
  EXPECT_TRUE(Shown("Canvas/BoosterShining"));
  EXPECT_TRUE(overlay().PointerShown());
  EXPECT_EQ(Bar().ReleaseVision->BadgeText(), "∞");
  Shot("lesson_release.png");

  // A held tile does not move.
  TapTile(Board().gameManager.Cards.front());
  Run(0.5);
  EXPECT_EQ(Board().lower.Cards.size(), 6u);

  TapBooster(Boosters::RELEASE);
  Run(2);
  EXPECT_EQ(lessons().step(), TutorialManager::Step::FreePlay);
  EXPECT_EQ(Board().lower.Cards.size(), 3u) << "half of the tray went to the side row";
  EXPECT_EQ(Blocked(), 0);
  EXPECT_FALSE(overlay().PointerShown());
  EXPECT_FALSE(Shown("Canvas/TutorialBlackField"));
  EXPECT_FALSE(Shown("Canvas/BustersHandler/Return/Visual/Black"));
  EXPECT_EQ(HintShown(), "Here you can use an amplification without restrictions");
  // Release stays allowed, and free on its lesson level.
  TapAround(1);
  TapBooster(Boosters::RELEASE);
  Run(2);
  EXPECT_EQ(metrics->sink().Count("booster_clean"), 2);
  EXPECT_TRUE(lessons().CanUse(Boosters::RELEASE));
}

TEST_F(LessonsTest, ALessonLeftHalfWayStartsAfreshAndNeverLeavesTheBoardHeld) {
  WriteLevel(5, OneStageLevel(RowStage("ABCDEFGH", 8)));
  Play(5);
  TapAround(6);
  Run(1.5);
  ASSERT_EQ(lessons().step(), TutorialManager::Step::BoosterLesson);
  // The player leaves (the pause's way out, a lost level: the screen is built again).
  game->scenes().LoadScene(1);
  ASSERT_TRUE(WaitForPlay());
  EXPECT_EQ(lessons().step(), TutorialManager::Step::Counting);
  EXPECT_EQ(lessons().pressedCards, 0);
  EXPECT_EQ(Blocked(), 0);
  EXPECT_FALSE(overlay().PointerShown());
  EXPECT_FALSE(Shown("Canvas/TutorialBlackField"));
  EXPECT_FALSE(lessons().CanUse(Boosters::RELEASE));
  TapAround(6);
  Run(1.5);
  EXPECT_EQ(lessons().step(), TutorialManager::Step::BoosterLesson);
}

// The shipped levels 7 and 9 are made for their lessons: six taps, the booster, free play.
TEST_F(LessonsTest, ShippedReturnAndRefreshLessonsRunToTheirEnd) {
  for (Boosters booster : {Boosters::RELEASELAST, Boosters::REFRESH}) {
    const int level = booster == Boosters::RELEASELAST ? 7 : 9;
    SCOPED_TRACE("level " + std::to_string(level));
    TearDown();
    SetUp();
    if (ShippedLevelBytes(level).empty()) GTEST_SKIP() << "content not baked";
    Play(level);
    TapAround(6);
    Run(1.5);
    ASSERT_EQ(lessons().step(), TutorialManager::Step::BoosterLesson);
    EXPECT_TRUE(lessons().CanUse(booster));
    EXPECT_FALSE(Bar().Vision(booster)->blocked);
    // Every tile on the board waits (the sixth one has gone to the tray).
    EXPECT_EQ(Blocked(), static_cast<int>(Board().gameManager.Cards.size()));
    const std::size_t tray = Board().lower.Cards.size();
    Shot(booster == Boosters::RELEASELAST ? "lesson_return.png" : "lesson_refresh.png");
    TapBooster(booster);
    Run(3);
    EXPECT_EQ(lessons().step(), TutorialManager::Step::FreePlay);
    EXPECT_EQ(Blocked(), 0);
    // Nor the tile tapped as the lock came down: released to the side row it must be takeable.
    for (const Card* c : Board().lower.Cards) EXPECT_FALSE(c->TutorialBlock);
    if (booster == Boosters::RELEASELAST) {
      EXPECT_EQ(Board().lower.Cards.size(), tray - 1) << "the last tile went back";
    }
    EXPECT_EQ(HintShown(), "Here you can use an amplification without restrictions");
    // Play goes on: the tile that pairs best with the tray is taken.
    GameManager& rules = Board().gameManager;
    Card* next = nullptr;
    for (Card* c : Takeable()) {
      if (next == nullptr || rules.LowerCardAmount(c, false) > rules.LowerCardAmount(next, false))
        next = c;
    }
    ASSERT_NE(next, nullptr);
    const std::size_t board = rules.Cards.size();
    TapTile(next);
    Run(0.5);
    EXPECT_EQ(rules.Cards.size(), board - 1);
  }
}

}  // namespace
}  // namespace triptych::testing
