// The endless entry panel on the headless engine: wave rewards claimed in order and once,
// three runs a day with the countdown to the next 06:00, and the panel reopening by itself
// after a run.

#include "scenes/endless_panel.h"

#include "economy/resources_manager.h"
#include "endless/endless_rewards.h"
#include "endless/endless_shower.h"
#include "endless/endless_time.h"
#include "endless/endless_ui.h"
#include "endless_game.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/app_context.h"
#include "scenes/ui_parts.h"
#include "screens/ui_manager.h"
#include "services/platform_access.h"
#include "services/services_startup.h"

namespace triptych::testing {
namespace {

// Tests the panel in two settings: alone in a small scene of its own, and on the real main screen.
// State is planted first, through platform_access keys and SetClock, then the panel is opened,
// read by object path and pressed through TapObject. Coins, claimed rewards and attempts outlive a
// scene load, which lets ThreeRuns spend the runs in the endless scene before OpenPanel loads this
// one. After moving the clock a test calls Open again before it looks at the attempts. The number
// 7 keeps this scene apart from 1, the main screen, and 2, the endless scene.
constexpr int kPanelScene = 7;

class EndlessPanelTest : public EndlessGame {
 protected:
  // A scene with the panel alone, opened.
  EndlessShower& OpenPanel() {
    // The lambda builds the scene during the load below, so registration has to come first.
    // Services start before the panel is built. Calling this again in one test registers the same
    // number anew, as the unreadable-time test does three times.
    game->scenes().RegisterScene(kPanelScene, [](engine::Scene& scene) {
      StartServices();
      scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
      BuildEndlessPanel(scene, &ui::MakeCanvas(scene, "Windows", 10));
    });
    game->scenes().LoadSceneImmediate(kPanelScene);
    game->Step();
    EndlessShower* shower = game->scenes().activeScene().FindComponent<EndlessShower>();
    shower->Open();
    Run(0.3);
    return *shower;
  }
  std::string TextOf(const std::string& path) const {
    auto* g = game->scenes().activeScene().Find(path);
    auto* t = g != nullptr ? g->GetComponent<engine::Text>() : nullptr;
    return t != nullptr ? t->text : "<none>";
  }
  // Three runs started now, each in its own visit of the endless scene.
  void ThreeRuns() {
    // OpenEndless accounts for the first run and the two loads of scene 2 for the others, 1 + 2 =
    // 3. Each load is followed by two steps so that the visit really begins before the next one
    // replaces it.
    OpenEndless();
    for (int i = 0; i < 2; ++i) {
      game->scenes().LoadScene(2);
      game->Step();
      game->Step();
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(MainController::TodayAttempts(), 3);
  }
};

// A record of 25 reaches the rewards of waves 10 and 20 but not 30, so exactly two claims succeed,
// 5 coins each, and the label then turns to wave 30. The balance has to start at 0 for the totals
// of 5 and 10 to hold.
TEST_F(EndlessPanelTest, RewardsAreClaimedInTableOrderEachOnceAsTheBestWavesReachThem) {
  platform_access::SetInt("WavesRecord", 25);
  platform_access::SetInt("PointsRecord", 140);
  OpenPanel();
  EXPECT_EQ(TextOf("Windows/EndlessPanel/Window/PointsRecord/Value"), "140");
  EXPECT_EQ(TextOf("Windows/EndlessPanel/Window/WavesRecord/Value"), "25");
  EXPECT_EQ(TextOf("Windows/EndlessPanel/Window/Reward/Label"), "Wave 10 reward");
  EXPECT_TRUE(Shown("Windows/EndlessPanel/Window/Reward/Claim"));
  EXPECT_TRUE(Shown("Windows/EndlessPanel/Window/Reward/Icons/Coins"));
  EXPECT_FALSE(Shown("Windows/EndlessPanel/Window/Reward/Icons/Refresh"));
  Shot("endless_panel.png");

  TapObject("Windows/EndlessPanel/Window/Reward/Claim");
  EXPECT_EQ(ResourcesManager::Instance().Coins(), 5);
  EXPECT_EQ(EndlessRewards::timesTaken(), 1);
  EXPECT_EQ(TextOf("Windows/EndlessPanel/Window/Reward/Label"), "Wave 20 reward");
  TapObject("Windows/EndlessPanel/Window/Reward/Claim");
  EXPECT_EQ(ResourcesManager::Instance().Coins(), 10);
  EXPECT_EQ(TextOf("Windows/EndlessPanel/Window/Reward/Label"), "Next reward:");
  EXPECT_FALSE(Shown("Windows/EndlessPanel/Window/Reward/Claim"));
  EXPECT_EQ(TextOf("Windows/EndlessPanel/Window/Reward/TextHandler/Label"), "Wave 30");
  // A claim that arrives anyway (a late press) pays nothing.
  game->scenes().activeScene().FindComponent<EndlessRewards>(true)->Claim();
  // Both the balance and the claim counter must stay put: a counter that moved without paying
  // would skip the wave 30 reward later.
  EXPECT_EQ(ResourcesManager::Instance().Coins(), 10);
  EXPECT_EQ(EndlessRewards::timesTaken(), 2);
}

TEST_F(EndlessPanelTest, OnTheMainScreenTheIconOpensThePanelAndAClaimsCoinsFlyToTheCounter) {
  // These values are stored before the scene loads, so the main screen already finds them when it
  // is built.
  platform_access::SetInt("level", 22);
  platform_access::SetInt("WavesRecord", 25);
  platform_access::SetInt("tutorialDrawPassed", 1);
  AppContext context;
  context.assetsDir = TRIPTYCH_ASSETS;
  context.headless = true;
  RegisterScenes(*game, context);
  game->scenes().LoadSceneImmediate(1);
  // The main screen is reached over several frames, so the test waits for the UIManager instance
  // instead of assuming it after one step.
  ASSERT_TRUE(game->StepUntil([] { return UIManager::Instance() != nullptr; }, 60));
  Run(3.0);  // the screen's opening fade holds the input
  engine::GameObject* icon = UIManager::Instance()->EndlessIcon.get();
  ASSERT_TRUE(icon != nullptr && icon->activeInHierarchy());
  game->service<engine::Input>()->Tap(icon->transform().position());
  game->Step();
  Run(0.3);
  auto* panel = game->scenes().activeScene().FindComponent<EndlessRewards>(true);
  ASSERT_TRUE(panel != nullptr && panel->gameObject().activeInHierarchy());
  // The balance is compared with its value just before the tap, so the test does not depend on
  // what the main screen starts with.
  const int before = ResourcesManager::Instance().Coins();
  ASSERT_TRUE(panel->ClaimButton->activeInHierarchy());
  game->service<engine::Input>()->Tap(panel->ClaimButton->transform().position());
  game->Step();
  EXPECT_EQ(ResourcesManager::Instance().Coins(), before + 5);
  // The 5 coins are already in the balance while 5 pieces are still in flight, so the payment does
  // not wait for the animation.
  Run(0.2);
  EXPECT_EQ(UIManager::Instance()->flying(), 5);
}

TEST_F(EndlessPanelTest, TheRewardTablePaysBoostersAtWaves100And200) {
  EXPECT_EQ(EndlessRewards::rewards_at().size(), 17u);
  // The expected values are positional: waves 100 and 200 leave the first field at 0 and set the
  // fifth and the third to 1, while 75 and 350 fill only the first. Reordering the fields of
  // Reward would break these lines.
  EXPECT_EQ(EndlessRewards::GetReward(100), (Reward{0, 0, 0, 0, 1}));
  EXPECT_EQ(EndlessRewards::GetReward(200), (Reward{0, 0, 1, 0, 0}));
  EXPECT_EQ(EndlessRewards::GetReward(75), (Reward{10, 0, 0, 0, 0}));
  EXPECT_EQ(EndlessRewards::GetReward(350), (Reward{15, 0, 0, 0, 0}));
  // A wave with no entry in the table gives an empty Reward, not that of the nearest lower wave.
  EXPECT_EQ(EndlessRewards::GetReward(11), Reward{});
}

TEST_F(EndlessPanelTest, AllRewardsClaimedOffersNothingMore) {
  platform_access::SetInt("WavesRecord", 400);
  // 17 is the size of the reward table, so the counter stands just past the last entry. The record
  // of 400 makes sure that the missing claim button is not due to a wave out of reach.
  platform_access::SetInt(EndlessRewards::kTimesTakenKey, 17);
  OpenPanel();
  EXPECT_EQ(TextOf("Windows/EndlessPanel/Window/Reward/Label"), "All rewards claimed");
  EXPECT_FALSE(Shown("Windows/EndlessPanel/Window/Reward/Claim"));
  EXPECT_FALSE(Shown("Windows/EndlessPanel/Window/Reward/Icons/Coins"));
}

TEST_F(EndlessPanelTest, ThreeRunsAfterSixLeaveNoneUntilSixTheNextMorning) {
  // 10:00 is past the day's 06:00, so the reset falls on the next morning, 20 hours away.
  SetClock(2026, 3, 10, 10, 0);
  ThreeRuns();
  EXPECT_EQ(platform_access::GetString("AttemptsZeroTime", ""), "2026-03-11T06:00:00Z");
  EndlessShower& shower = OpenPanel();
  // A few frames of the virtual clock have passed since 10:00.
  EXPECT_EQ(TextOf("Windows/EndlessPanel/Window/Timer").substr(0, 23), "Next recovery in 19:59:");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown("Windows/EndlessPanel/Window/Run/Used"));
  Shot("endless_panel_no_runs.png");
  TapObject("Windows/EndlessPanel/Window/Play");
  // A press with no runs left answers with this sound and starts no load; the second that follows
  // gives a load begun by mistake time to show.
  EXPECT_TRUE(audio->Played("core_boosterr"));
  EXPECT_FALSE(shower.loading);
  Run(1.0);
  EXPECT_EQ(game->scenes().activeSceneIndex(), kPanelScene);

  // The two openings sit on either side of the limit: at 05:59 the three attempts still stand, and
  // at 06:00 exactly they are cleared.
  SetClock(2026, 3, 11, 5, 59);
  shower.Open();
  EXPECT_EQ(MainController::TodayAttempts(), 3);
  SetClock(2026, 3, 11, 6, 0);
  shower.Open();
  Run(0.3);
  EXPECT_EQ(MainController::TodayAttempts(), 0);
  EXPECT_FALSE(Shown("Windows/EndlessPanel/Window/Timer"));
  TapObject("Windows/EndlessPanel/Window/Play");
  EXPECT_TRUE(shower.loading);
  ASSERT_TRUE(game->StepUntil([&] { return game->scenes().activeSceneIndex() == 2; }, 60));
}

TEST_F(EndlessPanelTest, ThreeRunsBeforeSixResetAtSixTheSameDay) {
  // 05:30 is still before the day's reset, so the stored time is 06:00 of the same date and not of
  // the next one.
  SetClock(2026, 3, 10, 5, 30);
  ThreeRuns();
  EXPECT_EQ(platform_access::GetString("AttemptsZeroTime", ""), "2026-03-10T06:00:00Z");
}

TEST_F(EndlessPanelTest, AnUnreadableResetTimeCountsFromNow) {
  // The second is the form an earlier build stored: no longer read, so the runs come back.
  for (const char* bad : {"next tuesday", "2026-03-10 06:00:00", "2026-13-01T06:00:00Z"}) {
    // The attempts are planted again in each round, since the round before has brought them back
    // to 0. The third text has the right form but a month 13, so matching the pattern alone is not
    // enough.
    platform_access::SetInt("TodayAttemptsEndless", 3);
    platform_access::SetString("AttemptsZeroTime", bad);
    OpenPanel();
    EXPECT_EQ(MainController::TodayAttempts(), 0) << bad;
  }
}

TEST_F(EndlessPanelTest, TheCountdownShowsHoursMinutesAndSeconds) {
  // A moment already past shows as zero, never with a minus sign. 3 * 3600 + 62 seconds are 3
  // hours, 1 minute and 2 seconds, and hours run on past 24 and past two digits.
  EXPECT_EQ(EndlessTime::Duration(std::chrono::seconds(-5)), "00:00:00");
  EXPECT_EQ(EndlessTime::Duration(std::chrono::seconds(3 * 3600 + 62)), "03:01:02");
  EXPECT_EQ(EndlessTime::Duration(std::chrono::seconds(100 * 3600)), "100:00:00");
}

}  // namespace
}  // namespace triptych::testing
