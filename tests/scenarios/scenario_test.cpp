// The whole game on a headless engine, through taps on the screen: a shipped level played
// to its final win and on to the next level through the win window's claim, and a careless
// player filling the tray until the continue window, giving up. Frames of a level at rest,
// with pairs in a full-ish tray and during a reshuffle are saved as pictures.

#include "core/core_random.h"
#include "core/game_manager.h"
#include "core/levelgen/board_model.h"
#include "core/levelgen/stage_solver.h"
#include "core/raycast_test.h"
#include "economy/resources_manager.h"
#include "headless_game.h"
#include "perks/premium_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/io/settings_store.h"
#include "platform/ui/text.h"
#include "scenes/app_context.h"
#include "services/localizer.h"
#include "services/platform_access.h"

namespace triptych::testing {
namespace {

class ScenarioTest : public HeadlessGame {
 protected:
  // A winning tap order for the stage on the board (empty when the deal has none).
  std::vector<int> SolveStage() const {
    const LevelBoard& board = Board();
    const auto& stage = board.loader.LevelInfo.finalInfo.at(
        static_cast<std::size_t>(board.gameManager.CurrentLevel));
    levelgen::BoardLayout layout;
    if (!levelgen::BuildLayout(stage, layout)) return {};
    std::vector<levelgen::FaceValue> faces;
    for (const Card* c : board.creator.Cards) faces.push_back({c->FaceColor(), c->Index});
    const auto result = levelgen::SolveStage(levelgen::MakeModel(layout, faces));
    return result.outcome == levelgen::SolveOutcome::Won ? result.taps : std::vector<int>{};
  }

  // Plays every stage with the solver's order; false as soon as a deal has no win.
  bool PlayToTheEnd(int& stages) {
    stages = 0;
    while (!Shown("Windows/WinImage")) {
      if (stages >= Board().gameManager.MaxLevel) return false;
      const std::vector<Card*> tiles = Board().creator.Cards;
      const auto taps = SolveStage();
      if (taps.empty()) return false;
      for (int t : taps) {
        Card* card = tiles.at(static_cast<std::size_t>(t));
        EXPECT_FALSE(card->Hidden) << "tap on a covered tile";
        TapTile(card);
        EXPECT_FALSE(card->Active) << "a tap on an open tile takes it";
        Run(0.35);  // the tile has landed in the tray and flies over nothing
      }
      Run(1.5);  // the last triple vanishes, the next stage slides in
      ++stages;
    }
    return true;
  }
};

TEST_F(ScenarioTest, ShippedLevelIsWonThroughTapsAndTheClaimLeadsToTheNextLevel) {
  ASSERT_FALSE(ShippedLevelBytes(12).empty()) << "content not baked";
  SeedCoreRandom(1);
  Play(12);
  int stages = 0;
  bool won = PlayToTheEnd(stages);
  // A random deal can, rarely, have no winning order: the level is started again.
  for (std::uint64_t seed = 2; !won && seed <= 10; ++seed) {
    SeedCoreRandom(seed);
    game->scenes().LoadScene(1);
    game->Step();
    ASSERT_TRUE(WaitForPlay());
    won = PlayToTheEnd(stages);
  }
  ASSERT_TRUE(won) << "no winnable deal in 10 starts";
  EXPECT_EQ(stages, Board().gameManager.MaxLevel);
  EXPECT_EQ(UIManager::Instance()->filledCircles(), UIManager::Instance()->circleCount());
  EXPECT_FALSE(Shown("Windows/ChanceWindow"));
  EXPECT_EQ(GameManager::GameState, State::Won);
  EXPECT_TRUE(audio->Played("core_get3"));
  EXPECT_TRUE(metrics->sink().Sent("lvl_finish", "result", "win"));
  EXPECT_TRUE(metrics->sink().Sent("lvl_finish", "level", "12"));

  Run(0.4);  // the window has scaled in
  EXPECT_TRUE(Shown("Top/TopHandler")) << "the counters show over the dim";
  Shot("game_won.png");
  TapObject(*Find("Windows/WinImage/Window/Panel/WinButton"));
  ASSERT_TRUE(WaitForPlay());
  EXPECT_EQ(GameManager::Level(), 13);
  EXPECT_EQ(ResourcesManager::Instance().Coins(), PremiumController::DAILY_GOLD + 10)
      << "the first day's perk coins, and level 12 pays 10 coins";
  EXPECT_TRUE(Screen().Loaded());
  EXPECT_FALSE(Shown("Windows/WinImage")) << "a fresh scene starts without the window";
  EXPECT_TRUE(metrics->sink().Sent("lvl_start", "level", "13"));
}

TEST_F(ScenarioTest, CarelessTapsFillTheTrayUntilLostAndGivingUpCountsAnAttempt) {
  ASSERT_FALSE(ShippedLevelBytes(12).empty()) << "content not baked";
  SeedCoreRandom(3);
  Play(12);
  EXPECT_TRUE(Shown("Canvas/LevelHeader"));
  EXPECT_TRUE(Shown("Canvas/BustersHandler"));
  Shot("game_at_rest.png");

  bool pairsShot = false;
  for (int guard = 0; !Shown("Windows/ChanceWindow") && guard < 200; ++guard) {
    // Never the third of a face: the second of a face first, then a new face.
    Card* pick = nullptr;
    int best = -1;
    for (Card* c : OpenTiles()) {
      const int held = Board().lower.GetUniqCount(c);
      const int rank = held == 1 ? 2 : held == 0 ? 1 : 0;
      if (rank > best) {
        best = rank;
        pick = c;
      }
    }
    ASSERT_NE(pick, nullptr);
    const bool last = static_cast<int>(Board().lower.Cards.size()) == Board().lower.Capacity() - 1;
    if (last && !pairsShot) {
      Run(0.5);
      Shot("game_tray_with_pairs.png");
      pairsShot = true;
    }
    TapTile(pick);
    Run(0.35);
  }
  ASSERT_TRUE(Shown("Windows/ChanceWindow"));
  EXPECT_EQ(GameManager::GameState, State::Lost);
  EXPECT_EQ(static_cast<int>(Board().lower.Cards.size()) - 3 * Board().lower.FullUniqAmount(),
            Board().lower.Capacity());
  EXPECT_TRUE(metrics->sink().Sent("lvl_finish", "result", "lose"));

  Run(0.4);
  Shot("game_lost.png");
  // No coins for a continue: the cross, then "Give up" in the second-chance window.
  TapObject(*Find("Windows/ChanceWindow/Panel/Close"));
  Run(0.4);
  ASSERT_TRUE(Shown("Windows/MaybeContinue"));
  TapObject(*Find("Windows/MaybeContinue/Panel/GiveUp"));
  ASSERT_TRUE(WaitForPlay());
  EXPECT_EQ(GameManager::Level(), 12);
  EXPECT_EQ(platform_access::GetInt("LevelAttempt12", 0), 1);
  EXPECT_TRUE(Board().lower.Cards.empty());
}

struct PanelPress {
  const char* name;   // the case's name
  std::string faces;  // one row of open tiles: "AAA" wins, eight faces fill the tray
  const char* panel;
  const char* button;
  int levelAfter;
  int attemptsAfter;
};

class PanelPressTest : public ScenarioTest, public ::testing::WithParamInterface<PanelPress> {};

// Two clicks reach the window's button before the new scene is up: they count once.
TEST_P(PanelPressTest, ADoubleClickOnAPanelButtonActsOnce) {
  const PanelPress& c = GetParam();
  WriteLevel(20, OneStageLevel(RowStage(c.faces, 7)));
  Play(20);
  while (!OpenTiles().empty() && !Shown(c.panel)) {
    TapTile(OpenTiles().front());
    Run(0.35);
  }
  Run(1.5);
  ASSERT_TRUE(Shown(c.panel));
  if (std::string(c.panel) == "Windows/ChanceWindow") {
    TapObject(*Find("Windows/ChanceWindow/Panel/Close"));
    Run(0.4);
  }
  auto* input = game->service<engine::Input>();
  const engine::Vec2 button = Find(c.button)->transform().position();
  input->Tap(button);
  input->Tap(button);
  game->Step();
  game->Step();
  EXPECT_EQ(GameManager::Level(), c.levelAfter);
  EXPECT_EQ(platform_access::GetInt("LevelAttempt20", 0), c.attemptsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PanelPressTest,
    ::testing::Values(PanelPress{"claim", "AAA", "Windows/WinImage",
                                 "Windows/WinImage/Window/Panel/WinButton", 21, 0},
                      PanelPress{"give_up", "ABCDEFGH", "Windows/ChanceWindow",
                                 "Windows/MaybeContinue/Panel/GiveUp", 20, 1}),
    [](const ::testing::TestParamInfo<PanelPress>& p) { return std::string(p.param.name); });

// Russian and German words are longer than the English ones: every label of the panels
// and of the level header stays inside its rect in every language.
// A level of two stages shows its circles under the title; both give way to the counters
// over the pause window's dim and come back after it.
TEST_F(ScenarioTest, TheStageCirclesGiveWayToTheCountersOverAWindow) {
  ExportInfo level;
  level.FinalInfos.push_back({{RowStage("AAA"), RowStage("BBB")}, 0});
  WriteLevel(20, level);
  Play(20);
  ASSERT_EQ(Board().gameManager.MaxLevel, 2);
  EXPECT_TRUE(Shown("Canvas/LevelHeader/Circles"));
  UIManager::Instance()->StartPause();
  Run(0.5);
  ASSERT_TRUE(Shown("Top/TopHandler"));
  EXPECT_FALSE(Shown("Canvas/LevelHeader/Circles"));
  EXPECT_FALSE(Shown("Canvas/LevelHeader/Label"));
  UIManager::Instance()->EndPause();
  Run(0.5);
  EXPECT_TRUE(Shown("Canvas/LevelHeader/Circles"));
  EXPECT_TRUE(Shown("Canvas/LevelHeader/Label"));
}

TEST_F(ScenarioTest, PanelAndHeaderTextsFitTheirRectsInEveryLanguage) {
  WriteLevel(20, OneStageLevel(RowStage("ABC")));
  Play(20);
  const char* panels[] = {"Windows/WinImage",
                          "Windows/ChanceWindow",
                          "Windows/MaybeContinue",
                          "Windows/LosingHeart",
                          "Windows/Pause",
                          "Windows/NoHeartWindow",
                          "Windows/RateWindow",
                          "Windows/NoPaintsWindow",
                          "Windows/EndLevelsWindow/Window",
                          "Start/StartWindow",
                          "StartWindows/DifficultyWindow",
                          "StartWindows/DifficultyWindow/EasyLevel",
                          "StartWindows/DifficultyWindow/MiddleLevel",
                          "StartWindows/DifficultyWindow/HardLevel",
                          "StartWindows/EndlessHandler",
                          "Start/StartResources",
                          "Top/TopHandler",
                          "ChestCanvas/ChestRewardWindow/Window",
                          "AdCanvas/RewardedAd/Panel"};
  for (int language : {0, 1, 2}) {
    Localizer::Instance()->ChooseLanguage(language);
    for (const char* path : panels) {
      engine::GameObject* panel = Find(path);
      ASSERT_NE(panel, nullptr) << path;
      for (engine::Transform* t = &panel->transform(); t != nullptr; t = t->parent())
        t->gameObject().SetActive(true);
      game->Step();
      std::vector<engine::Text*> labels = panel->GetComponentsInChildren<engine::Text>();
      for (engine::Text* t : Find("Canvas/LevelHeader")->GetComponentsInChildren<engine::Text>())
        labels.push_back(t);
      for (engine::Text* label : labels) {
        const engine::Vec2 size = label->PreferredSize();
        const engine::Vec2 rect = label->transform().size;
        EXPECT_TRUE(size.x <= rect.x && size.y <= rect.y)
            << "language " << language << ", " << path << ": \"" << label->text << "\" takes "
            << size.x << " x " << size.y << " px in " << rect.x << " x " << rect.y;
      }
      panel->SetActive(false);
    }
  }
}

TEST_F(ScenarioTest, RefreshButtonReshufflesTheBoardOnScreen) {
  ASSERT_FALSE(ShippedLevelBytes(12).empty()) << "content not baked";
  SeedCoreRandom(5);
  Play(12);
  for (int i = 0; i < 3; ++i) {
    TapTile(OpenTiles().front());
    Run(0.35);
  }
  Run(0.5);
  TapBooster(Boosters::REFRESH);
  EXPECT_TRUE(Board().gameManager.isLerping);
  Run(0.6);
  Shot("game_refresh.png");
  Run(2.0);
  EXPECT_TRUE(audio->Played("core_boost3"));
  EXPECT_TRUE(Bar().usedFreeRefresh);
  EXPECT_EQ(GameManager::GameState, State::Playing);
}

class DevSwitchTest : public ScenarioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DevSwitchTest, DevelopmentKeysAndProbeOnlyWithDev) {
  const bool dev = GetParam();
  Play(12, dev);
  const int coins = ResourcesManager::Instance().Coins();  // the day's perk coins
  auto& keys = game->service<engine::Input>()->keyboard();
  keys.Press(engine::Key::W);  // 1000 coins
  game->Step();
  keys.Release(engine::Key::W);
  game->Step();
  EXPECT_EQ(ResourcesManager::Instance().Coins(), coins + (dev ? 1000 : 0));
  EXPECT_EQ(Find("Level")->GetComponent<RaycastTest>() != nullptr, dev);
}

INSTANTIATE_TEST_SUITE_P(Play, DevSwitchTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "with_dev" : "without_dev");
                         });

// `play --seed N` repeats a game: the same seed deals the same faces, whatever ran before.
TEST_F(ScenarioTest, TheSameSeedDealsTheSameBoard) {
  ASSERT_FALSE(ShippedLevelBytes(20).empty()) << "content not baked";
  auto faces = [this] {
    std::vector<std::pair<CardColor, int>> dealt;
    for (const Card* c : Board().creator.Cards) dealt.emplace_back(c->FaceColor(), c->Index);
    return dealt;
  };
  SeedCoreRandom(1);
  Play(20, false, 7);
  const auto first = faces();
  TearDown();
  SetUp();
  SeedCoreRandom(2);
  Play(20, false, 7);
  EXPECT_EQ(faces(), first);
}

// Past the last level file the start button says new levels are on their way; the window
// only closes, and the player stays where they are.
TEST_F(ScenarioTest, MissingLevelFileShowsTheWindowThatOnlyCloses) {
  AppContext context;
  context.level = 9999;
  RegisterScenes(*game, context);
  game->scenes().LoadSceneImmediate(0);
  ASSERT_TRUE(RunUntil(
      [this] { return UIManager::Instance() != nullptr && UIManager::Instance()->chestsChecked(); },
      5));
  Run(1.5);  // the fade-in from black
  EXPECT_FALSE(Screen().Loaded());
  TapObject(*Find("Start/StartWindow/BotHandler/StartButton"));
  ASSERT_TRUE(RunUntil([this] { return Shown("Windows/EndLevelsWindow/Window"); }, 1));
  Run(0.4);
  TapObject(*Find("Windows/EndLevelsWindow/Window/Main/Panel/OK"));
  Run(0.5);
  EXPECT_FALSE(Shown("Windows/EndLevelsWindow/Window"));
  EXPECT_EQ(GameManager::Level(), 9999);
  EXPECT_EQ(platform_access::GetInt("level", 1), 1) << "the one-off start kept the stored level";
}

// A stored level that is no level (0, negative) is mended at start, not left as a panel
// that never goes away.
TEST_F(ScenarioTest, AStoredLevelOutsideTheShippedOnesIsMendedAtStart) {
  for (int stored : {0, -3}) {
    SCOPED_TRACE(stored);
    store->SetInt("level", stored);
    Play(0);
    EXPECT_TRUE(Screen().Loaded());
    EXPECT_EQ(store->GetInt("level"), 1);
  }
}

// A store that cannot reach its file: the game plays on and says so, in the player's
// language; a store that saves shows nothing.
TEST_F(ScenarioTest, ProgressThatCannotBeSavedIsShownOnScreen) {
  Play(3);
  EXPECT_FALSE(Shown("UnsavedCanvas/UnsavedBanner"));

  store = &game->SetService<engine::SettingsStore>(
      engine::SettingsStore::Open((folder / "gone" / "settings.db").string()));
  ASSERT_TRUE(store->ProgressUnsaved());
  Localizer::Instance()->ChooseLanguage(static_cast<int>(Languages::de));
  Play(3);
  ASSERT_TRUE(Shown("UnsavedCanvas/UnsavedBanner"));
  const auto* label = Find("UnsavedCanvas/UnsavedBanner")->GetComponentInChildren<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Fortschritt kann gerade nicht gespeichert werden");
  Shot("unsaved_banner");
}

}  // namespace
}  // namespace triptych::testing
