// The stand-in rewarded ad on the main screen: the hearts window's ad heart is paid only
// for an ad watched to its end (then locked for ten hours), the panel in every language,
// and the notifications the main screen plans when the game loses focus.

#include <chrono>
#include <filesystem>

#include "economy/date_text.h"
#include "economy/get_time.h"
#include "economy/hearts_timer.h"
#include "economy/resources_manager.h"
#include "headless_game.h"
#include "platform/backend/screenshot.h"
#include "platform/core/game_object.h"
#include "platform/device/recording_notifier.h"
#include "platform/ui/text.h"
#include "screens/hearts_window.h"
#include "screens/rewarded_ad_panel.h"
#include "services/localizer.h"
#include "services/notification_schedule.h"
#include "services/platform_access.h"

namespace triptych::testing {
namespace {

class RewardedAdScenarioTest : public HeadlessGame {
 protected:
  void SetUp() override {
    HeadlessGame::SetUp();
    autoStart = false;
  }
  // The hearts window of a player without hearts.
  void OpenHearts() {
    ResourcesManager::Instance().SetNormalHearts();  // no first-start infinite hearts
    ResourcesManager::Instance().SetHearts(0);
    UIManager::Instance()->StartGame();
    Run(1.2);
    ASSERT_TRUE(Shown("Windows/NoHeartWindow"));
  }
  HeartsWindow& Hearts() const { return *UIManager::Instance()->heartsWindow.get(); }
  static constexpr const char* kPanel = "AdCanvas/RewardedAd/Panel";
  static constexpr const char* kClose = "AdCanvas/RewardedAd/Panel/Ad/Panel/Close";
  static constexpr const char* kLanguages[] = {"ru", "en", "de"};
};

TEST_F(RewardedAdScenarioTest, TheAdHeartIsPaidOnlyForAnAdWatchedToItsEnd) {
  ASSERT_FALSE(ShippedLevelBytes(12).empty()) << "content not baked";
  StartWindowOf(12);
  OpenHearts();
  auto& r = ResourcesManager::Instance();
  // Closed early: nothing paid, nothing locked, the window as it was.
  Hearts().GetHeartBuyAd();
  Run(2.0);
  ASSERT_TRUE(Shown(kPanel));
  TapObject(*Find(kClose));
  Run(0.5);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(r.Hearts(), 0);
  EXPECT_EQ(platform_access::GetInt("adsWatchedAmount", 0), 0);
  EXPECT_TRUE(Shown("Windows/NoHeartWindow"));
  // Watched to the end: one heart, and the next ad heart in ten hours.
  Hearts().GetHeartBuyAd();
  Run(RewardedAdPanel::SECONDS + 1.0);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(r.Hearts(), 1);
  EXPECT_EQ(platform_access::GetInt("adsWatchedAmount", 0), 1);
  const auto lock = date_text::Read("adsUnlockAt", GetTime::DeviceTime()) - GetTime::DeviceTime();
  EXPECT_NEAR(std::chrono::duration<double>(lock).count(), 10 * 3600.0, 10.0);
  EXPECT_EQ(metrics->sink().Count("ads_rw"), 2);  // each ad that started
  // Locked: the button asks for no ad.
  Hearts().GetHeartBuyAd();
  Run(0.5);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(metrics->sink().Count("ads_rw"), 2);
}

TEST_F(RewardedAdScenarioTest, TheStandInAdInEveryLanguage) {
  ASSERT_FALSE(ShippedLevelBytes(12).empty()) << "content not baked";
  StartWindowOf(12);
  OpenHearts();
  const auto dir = std::filesystem::path(TRIPTYCH_BINARY_DIR) / "screenshots" / "windows";
  std::filesystem::create_directories(dir);
  for (int language : {0, 1, 2}) {
    Localizer::Instance()->ChooseLanguage(language);
    Hearts().GetHeartBuyAd();
    Run(2.05);
    ASSERT_TRUE(Shown(kPanel));
    const auto path = dir / (std::string("rewarded_ad_") + kLanguages[language] + ".png");
    ASSERT_TRUE(engine::SaveScreenshot(*game, path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 20000u) << path << " looks blank";
    TapObject(*Find(kClose));
    Run(0.5);
  }
}

TEST_F(RewardedAdScenarioTest, LosingFocusPlansTheNotificationsAndFocusWithdrawsThem) {
  ASSERT_FALSE(ShippedLevelBytes(12).empty()) << "content not baked";
  StartWindowOf(12);
  ResourcesManager::Instance().SetHearts(5);
  Run(3);
  const auto file = folder / NotificationSchedule::kFileName;
  game->Focus(false);
  const int counted = HeartsTimer::Instance().currentSec;
  const auto planned = NotificationSchedule(file).Read();
  ASSERT_EQ(planned.size(), 2u);
  const auto now = std::chrono::floor<std::chrono::seconds>(GetTime::DeviceTime());
  EXPECT_EQ(planned[0].channel, "Hearts");
  EXPECT_EQ(planned[0].at, now.time_since_epoch().count() + 2 * 1800 - counted);
  EXPECT_EQ(planned[1].channel, "DailyBonus");
  // Still running out of focus: the hearts notification comes when it is due, once.
  auto* notifier = dynamic_cast<engine::RecordingNotifier*>(game->service<engine::Notifier>());
  ASSERT_NE(notifier, nullptr);
  game->StepBy(2 * 1800 - counted - 5);
  Run(2);
  EXPECT_TRUE(notifier->shown.empty());
  Run(5);
  ASSERT_EQ(notifier->shown.size(), 1u);
  EXPECT_EQ(notifier->shown[0].title, "All hearts are restored.");
  game->Focus(true);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(notifier->onScreen, 0);
}

}  // namespace
}  // namespace triptych::testing
