// Every window of the main screen, opened as the game opens it, in Russian, English and
// German: the pictures land in build/screenshots/windows/ (the README's come from here),
// and each one is checked to be drawn, not blank.

#include <filesystem>

#include "core/game_manager.h"
#include "economy/date_text.h"
#include "economy/get_time.h"
#include "economy/resources_manager.h"
#include "headless_game.h"
#include "platform/backend/screenshot.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "scenes/app_context.h"
#include "screens/chest_reward_window.h"
#include "screens/level_difficulty_controller.h"
#include "services/localizer.h"
#include "services/platform_access.h"

namespace triptych::testing {
namespace {

class WindowShotsTest : public HeadlessGame {
 protected:
  void SetUp() override {
    HeadlessGame::SetUp();
    autoStart = false;
  }
  void Save(const std::string& name) {
    const auto dir = std::filesystem::path(TRIPTYCH_BINARY_DIR) / "screenshots" / "windows";
    std::filesystem::create_directories(dir);
    const auto path = dir / (name + ".png");
    ASSERT_TRUE(engine::SaveScreenshot(*game, path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 20000u) << name << " looks blank";
  }
  UIManager& ui() const { return *UIManager::Instance(); }
  static constexpr const char* kLanguages[] = {"ru", "en", "de"};

  // The start window of levels 5 and 10 opens its chest once; the chest shows what it held
  // (its labels, left to right), waits for its claim and is then remembered under `key`.
  void ExpectChestOf(int level, const char* key, const char* shot,
                     const std::vector<std::string>& amounts) {
    ASSERT_FALSE(ShippedLevelBytes(level).empty()) << "content not baked";
    AppContext context;
    context.assetsDir = TRIPTYCH_ASSETS;
    context.headless = true;
    context.level = level;
    RegisterScenes(*game, context);
    game->scenes().LoadSceneImmediate(0);
    ASSERT_TRUE(RunUntil([this] { return Shown("ChestCanvas/ChestRewardWindow/Window"); }, 5));
    Run(3.5);
    std::vector<std::string> shown;
    for (engine::Transform* point :
         Find("ChestCanvas/ChestRewardWindow/Window/Main/Panel")->transform().children())
      if (point->gameObject().name == "RewardPoint" && point->gameObject().activeSelf())
        shown.push_back(point->gameObject().GetComponent<ChestRewardPoint>()->text->text);
    EXPECT_EQ(shown, amounts);
    Save(shot);
    EXPECT_FALSE(ui().chestsChecked()) << "the start window waits for the chest";
    TapObject(*Find("ChestCanvas/ChestRewardWindow/Window/Main/Panel/Claim"));
    ASSERT_TRUE(RunUntil([this] { return ui().chestsChecked(); }, 3));
    EXPECT_FALSE(Shown("ChestCanvas/ChestRewardWindow/Window"));
    EXPECT_EQ(platform_access::GetInt(key, 0), 1);
  }
};

TEST_F(WindowShotsTest, EveryWindowInEveryLanguage) {
  ASSERT_FALSE(ShippedLevelBytes(12).empty()) << "content not baked";
  StartWindowOf(12);
  auto& r = ResourcesManager::Instance();
  r.SetCoins(135);
  r.SetNormalHearts();
  for (int language : {0, 1, 2}) {
    Localizer::Instance()->ChooseLanguage(language);
    const std::string lang = kLanguages[language];
    Run(0.1);
    Save("start_" + lang);
    TapObject(*Find("Start/StartWindow/BotHandler/StartButton"));
    Run(0.8);
    Save("difficulty_middle_" + lang);
    ui().levelDifficultyController->Close();
    // The hearts window of a player without hearts, the ad heart taken an hour ago.
    r.SetHearts(0);
    platform_access::SetInt("adsWatchedAmount", 1);
    date_text::Write("adsUnlockAt", GetTime::DeviceTime() + std::chrono::hours(9));
    ui().StartGame();
    Run(1.2);
    Save("hearts_" + lang);
    ui().HideNoHeart();
    Run(0.5);
    ui().StartPause();
    Run(0.5);
    Save("settings_" + lang);
    ui().EndPause();
    Run(0.5);
  }
  // Into the level: the windows of its road.
  r.SetHearts(5);
  Localizer::Instance()->ChooseLanguage(Localizer::kDefaultLanguage);
  ui().StartGame();
  ASSERT_TRUE(WaitForPlay());
  struct Shot {
    const char* name;
    engine::Handle<engine::GameObject> UIManager::*window;
  };
  const Shot shots[] = {
      {"continue", &UIManager::ChanceWindow}, {"second_chance", &UIManager::MaybeContinue},
      {"leave", &UIManager::LosingHeart},     {"win", &UIManager::WinImage},
      {"rate", &UIManager::RateWindow},       {"no_paints", &UIManager::NoPaintsWindow}};
  for (int language : {0, 1, 2}) {
    Localizer::Instance()->ChooseLanguage(language);
    ui().StartPause();
    Run(0.5);
    Save(std::string("pause_") + kLanguages[language]);
    ui().EndPause();
    Run(0.5);
    for (const Shot& s : shots) {
      ui().OpenWindow((ui().*s.window).get(), false);
      if (s.window == &UIManager::ChanceWindow) ui().ShowChanceWindow(false);
      if (s.window == &UIManager::MaybeContinue) ui().HideChanceWindow(true);
      Run(0.5);
      Save(std::string(s.name) + "_" + kLanguages[language]);
      ui().HideWindow((ui().*s.window).get(), false);
      Run(0.4);
    }
  }
}

// The hearts window says a level cannot start only while there is no heart: a bought heart
// takes the words away and leaves the countdown, full hearts take the countdown too.
TEST_F(WindowShotsTest, TheHeartsWindowSaysNotEnoughOnlyWithoutAHeart) {
  ASSERT_FALSE(ShippedLevelBytes(12).empty()) << "content not baked";
  StartWindowOf(12);
  auto& r = ResourcesManager::Instance();
  r.SetCoins(135);
  r.SetNormalHearts();
  r.SetHearts(0);
  ui().StartGame();
  Run(1.2);
  ASSERT_TRUE(Shown("Windows/NoHeartWindow"));
  struct Case {
    int hearts;
    bool notEnough, countdown;
    const char* header;
  };
  for (const Case c : {Case{0, true, true, "OOPS!"}, Case{1, false, true, "HEARTS"},
                       Case{ResourcesManager::HeartsCap(), false, false, "HEARTS"}}) {
    SCOPED_TRACE(c.hearts);
    if (c.hearts == 1) {
      ui().BuyHeart();
    } else {
      r.SetHearts(c.hearts);
      ui().CheckHeartsInside();
    }
    Run(0.3);
    EXPECT_EQ(r.Hearts(), c.hearts);
    EXPECT_EQ(ui().NotEnoughHeartText->activeSelf(), c.notEnough);
    EXPECT_EQ(ui().HeartsRightText->activeSelf(), c.countdown);
    EXPECT_EQ(ui().HeartsHeader->text, Localizer::GetText(c.header));
  }
}

TEST_F(WindowShotsTest, TheLevelFiveChestShowsItsFivePaints) {
  auto& r = ResourcesManager::Instance();
  const int paints = r.PaintsAmount();
  ExpectChestOf(5, "four_level_chest_taken", "chest_paints", {"5"});
  EXPECT_EQ(r.PaintsAmount(), paints + 5);
}

TEST_F(WindowShotsTest, TheLevelTenChestShowsItsThreeBoosters) {
  ExpectChestOf(10, "nine_level_chest_taken", "chest_boosters", {"1", "1", "1"});
  EXPECT_EQ(ui().chestWindow->variant(), 1);
  auto& r = ResourcesManager::Instance();
  EXPECT_EQ(r.ReleaseAmount() + r.ReleaseLastAmount() + r.RefreshAmount(), 3);
}

}  // namespace
}  // namespace triptych::testing
