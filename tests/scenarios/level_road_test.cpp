// The road of a new player on the headless game, by taps: the first start plays level 1
// at once, its win is claimed and leads straight on through levels 2 and 3, the start
// window greets level 4, the level is lost, continued for coins and won. Hearts, coins,
// paints and texts are checked at every step; the windows are saved as pictures.

#include "core/game_manager.h"
#include "economy/pending_claim.h"
#include "economy/resources_manager.h"
#include "headless_game.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/io/settings_store.h"
#include "platform/ui/text.h"
#include "scenes/app_context.h"
#include "screens/ui_manager.h"
#include "services/platform_access.h"

namespace triptych::testing {
namespace {

// Every tile open, `perRow` to a row; letter 'A' + i is face (GREEN, i).
FullInfo GridStage(const std::string& faces, int perRow, int traySlots = 7) {
  FullInfo s;
  s.cardsType = 2;
  const int rows = (static_cast<int>(faces.size()) + perRow - 1) / perRow;
  s.map = {traySlots, 2 * rows, 2 * perRow};
  for (std::size_t i = 0; i < faces.size(); ++i) {
    CardInfo c;
    c.Xpos = static_cast<int>(2 * (i % static_cast<std::size_t>(perRow)));
    c.Ypos = static_cast<int>(2 * (i / static_cast<std::size_t>(perRow)));
    c.cardColor = {CardColor::GREEN};
    c.colorNum = {faces[i] - 'A'};
    s.cards.push_back(c);
  }
  return s;
}

class LevelRoadTest : public HeadlessGame {
 protected:
  void SetUp() override {
    HeadlessGame::SetUp();
    autoStart = false;
  }
  // The stored game as a new player starts it (no one-off level).
  void FirstStart() {
    AppContext context;
    context.assetsDir = TRIPTYCH_ASSETS;
    context.headless = true;
    RegisterScenes(*game, context);
    game->scenes().LoadSceneImmediate(0);
  }
  std::string TextOf(const std::string& path) const {
    engine::GameObject* g = Find(path);
    auto* t = g != nullptr ? g->GetComponentInChildren<engine::Text>(true) : nullptr;
    return t != nullptr ? t->text : "<none>";
  }
  // Taps the tile that makes the most of the tray: the third of a face, else the second,
  // else a new face.
  void TapBest() {
    Card* pick = nullptr;
    int best = -1;
    for (Card* c : OpenTiles()) {
      const int held = Board().lower.GetUniqCount(c);
      const int rank = held >= 2 ? 3 : held == 1 ? 2 : 1;
      if (rank > best) {
        best = rank;
        pick = c;
      }
    }
    ASSERT_NE(pick, nullptr);
    TapTile(pick);
    Run(0.35);
  }
  bool WinByTaps() {
    for (int guard = 0; guard < 80 && !Shown("Windows/WinImage"); ++guard) {
      if (OpenTiles().empty()) {
        Run(0.5);
        continue;
      }
      TapBest();
      if (HasFailure()) return false;
    }
    return RunUntil([this] { return Shown("Windows/WinImage"); }, 3);
  }
  void Claim() {
    Run(0.4);
    TapObject(*Find("Windows/WinImage/Window/Panel/WinButton"));
  }
  int hearts() const { return ResourcesManager::Instance().Hearts(); }
};

TEST_F(LevelRoadTest, FirstStartToAWonLevelFourThroughAContinue) {
  WriteLevel(1, OneStageLevel(RowStage("AAA")));
  WriteLevel(2, OneStageLevel(RowStage("BBBCCC")));
  WriteLevel(3, OneStageLevel(RowStage("AAABBB")));
  // Eight faces, three of each: seven different taps fill the tray.
  WriteLevel(4, OneStageLevel(GridStage("ABCDEFGHABCDEFGHABCDEFGH", 6)));
  auto& r = ResourcesManager::Instance();

  // Level 1 starts at once; the first start gives infinite hearts.
  FirstStart();
  ASSERT_TRUE(WaitForPlay());
  EXPECT_EQ(GameManager::Level(), 1);
  EXPECT_FALSE(Shown("Start/StartWindow"));
  EXPECT_FALSE(Shown("Start/StartResources")) << "the level header is the screen's top";
  EXPECT_EQ(TextOf("Canvas/LevelHeader/Label"), "Level 1");
  EXPECT_TRUE(r.isInfiniteHearts());
  EXPECT_EQ(hearts(), 5);
  ASSERT_TRUE(WinByTaps());
  EXPECT_EQ(PendingClaim::Pending(), 1) << "the win is recorded at once";
  EXPECT_EQ(hearts(), 6) << "the level's heart comes back";
  EXPECT_EQ(TextOf("Windows/WinImage/Window/Panel/Rewards/Paints"), "1");
  EXPECT_FALSE(Shown("Windows/WinImage/Window/Panel/Rewards/Coins")) << "level 1 pays no coins";
  Claim();

  // Levels 2 and 3 follow straight on.
  ASSERT_TRUE(WaitForPlay());
  EXPECT_EQ(GameManager::Level(), 2);
  EXPECT_EQ(PendingClaim::Pending(), 0);
  EXPECT_EQ(r.PaintsAmount(), 1);
  EXPECT_EQ(r.Coins(), 0);
  ASSERT_TRUE(WinByTaps());
  Claim();
  ASSERT_TRUE(WaitForPlay());
  EXPECT_EQ(GameManager::Level(), 3);
  EXPECT_FALSE(Shown("Start/StartWindow"));
  ASSERT_TRUE(WinByTaps());
  Claim();

  // Level 4: the start window, its difficulty window, the heart, the level.
  ASSERT_TRUE(RunUntil(
      [] { return UIManager::Instance() != nullptr && UIManager::Instance()->chestsChecked(); },
      8));
  Run(1.5);
  EXPECT_EQ(GameManager::Level(), 4);
  EXPECT_EQ(platform_access::GetInt("level", 1), 4);
  EXPECT_TRUE(Shown("Start/StartWindow"));
  EXPECT_EQ(TextOf("Start/StartWindow/Label"), "Level 4");
  EXPECT_EQ(r.PaintsAmount(), 3);
  EXPECT_EQ(metrics->sink().Count("tutor_finish"), 1);
  Shot("road_start_window.png");
  // A player with savings from elsewhere: enough for one continue.
  r.SetCoins(100);
  r.SetNormalHearts();
  const int before = hearts();
  TapObject(*Find("Start/StartWindow/BotHandler/StartButton"));
  Run(0.5);
  ASSERT_TRUE(Shown("StartWindows/DifficultyWindow/EasyLevel"));
  EXPECT_EQ(TextOf("StartWindows/DifficultyWindow/EasyLevel/Panel/Ribbon"), "LEVEL 4");
  TapObject(*Find("StartWindows/DifficultyWindow/EasyLevel/Panel/Play"));
  ASSERT_TRUE(WaitForPlay());
  EXPECT_EQ(hearts(), before - 1) << "a start from the start window takes a heart";
  EXPECT_FALSE(Shown("Start/StartWindow"));

  // Seven different faces fill the tray; the eighth loses.
  for (const char face : std::string("ABCDEFGH")) {
    for (Card* c : OpenTiles()) {
      if (c->Index == face - 'A') {
        TapTile(c);
        Run(0.35);
        break;
      }
    }
  }
  ASSERT_TRUE(RunUntil([this] { return Shown("Windows/ChanceWindow"); }, 2));
  Run(0.4);
  EXPECT_EQ(GameManager::GameState, State::Lost);
  EXPECT_EQ(TextOf("Windows/ChanceWindow/Panel/ContinueButton/Label"), "Continue");
  EXPECT_TRUE(Shown("Top/TopHandler")) << "the coins show beside the price";
  EXPECT_FALSE(Shown("Canvas/LevelHeader/Label")) << "the counters cover the level's title";
  Shot("road_continue.png");
  TapObject(*Find("Windows/ChanceWindow/Panel/ContinueButton"));
  Run(1.0);
  EXPECT_EQ(r.Coins(), 20);
  EXPECT_EQ(UIManager::Instance()->rebornCost, 100);
  EXPECT_EQ(GameManager::GameState, State::Playing);
  EXPECT_TRUE(metrics->sink().Sent("continue", "level", "4"));
  EXPECT_TRUE(Shown("Canvas/LevelHeader/Label"));
  EXPECT_FALSE(Shown("Canvas/LevelHeader/Circles")) << "a level of one stage shows no circles";

  ASSERT_TRUE(WinByTaps());
  EXPECT_EQ(hearts(), before) << "the won level gives its heart back";
  Run(0.4);
  Shot("road_win.png");
  Claim();
  Run(0.9);
  Shot("road_rewards_in_flight.png");
  ASSERT_TRUE(
      RunUntil(
          [] { return UIManager::Instance() != nullptr && UIManager::Instance()->chestsChecked(); },
          10) ||
      Shown("ChestCanvas/ChestRewardWindow/Window"));
  EXPECT_EQ(r.Coins(), 25) << "level 4 pays 5 coins";
  EXPECT_EQ(GameManager::Level(), 5);
}

// Before the painting lesson the pause window's exit surrenders the level (it replays, no
// heart lost); after it, the exit warns that leaving costs a heart.
class PauseExitTest : public HeadlessGame {
 protected:
  int hearts() const { return ResourcesManager::Instance().Hearts(); }
};

TEST_F(PauseExitTest, SurrendersBeforeThePaintingLessonAndWarnsAfterIt) {
  struct Case {
    bool lessonPassed;
    const char* text;
    bool warns;
  };
  for (const Case c : {Case{false, "SURRENDER", false}, Case{true, "EXIT LEVEL", true}}) {
    SCOPED_TRACE(c.text);
    store->SetInt("tutorialDrawPassed", c.lessonPassed ? 1 : 0);
    Play(6);
    const int before = hearts();
    UIManager& ui = *UIManager::Instance();
    ui.StartPause();
    Run(0.5);
    EXPECT_EQ(ui.PauseButtonText->text, c.text);
    ui.WannaToMeta();
    Run(0.5);
    EXPECT_EQ(Shown("Windows/LosingHeart"), c.warns);
    if (!c.warns) {
      ASSERT_TRUE(WaitForPlay());
      EXPECT_EQ(GameManager::Level(), 6);
    }
    EXPECT_EQ(hearts(), before);
  }
}

}  // namespace
}  // namespace triptych::testing
