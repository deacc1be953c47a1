// What the main scene gives the level rules, on the game's real facilities: the booster
// charge from the player's stocks, the settings store, and the development keys that only
// work when enabled.

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/map_creator.h"
#include "economy/resources_manager.h"
#include "platform/io/settings_store.h"
#include "scenes/game_level_services.h"
#include "scenes/main_scene_links.h"
#include "services/platform_access.h"

namespace triptych {
namespace {

// Runs the scene links, the level services and the development keys against an in-memory settings
// store and the shared ResourcesManager. The store is handed to platform_access before each test
// body and withdrawn before the member that owns it is destroyed. Because the resources object is
// a singleton that outlives a test, the tests set the amounts they check or compare with a reading
// taken just before.
class GameServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { platform_access::UseBackends({store.get()}); }
  void TearDown() override { platform_access::UseBackends({}); }
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::OpenInMemory();
  ResourcesManager& resources = ResourcesManager::Instance();
};

TEST_F(GameServicesTest, BoosterChargeTakesFromTheMatchingStockAndStopsAtZero) {
  resources.SetReleaseAmount(2);
  resources.SetReleaseLastAmount(1);
  // Refresh starts at zero, so the charge below has to stop at 0 rather than go to -1.
  resources.SetRefreshAmount(0);
  MainSceneLinks links;
  links.SpendBooster(Boosters::RELEASE, 1);
  links.SpendBooster(Boosters::RELEASELAST, 1);
  links.SpendBooster(Boosters::REFRESH, 1);
  EXPECT_EQ(resources.ReleaseAmount(), 1);
  EXPECT_EQ(resources.ReleaseLastAmount(), 0);
  EXPECT_EQ(resources.RefreshAmount(), 0);
  EXPECT_EQ(links.Stock(Boosters::RELEASE), 1);
  EXPECT_EQ(links.Cost(Boosters::REFRESH), ResourcesManager::REFRESH_COST);
  EXPECT_FALSE(links.FreeUseSpent(Boosters::RELEASE)) << "no booster bar: first use free";
}

TEST_F(GameServicesTest, LevelNumberLivesInTheSettingsStore) {
  GameLevelServices services;
  LevelContext context;
  LevelContext::Scope scope(context);
  GameManager::UseSettings(&services);
  EXPECT_EQ(GameManager::Level(), 1);
  GameManager::SetLevelNumber(12);
  // Reading the key directly shows that the number reached the store; a missing key would give 0.
  EXPECT_EQ(store->GetInt("level", 0), 12);
  GameManager manager(context, nullptr, nullptr, nullptr, nullptr);
  manager.GoNextLevel();
  EXPECT_EQ(GameManager::Level(), 13);
}

TEST_F(GameServicesTest, DevelopmentKeysActOnlyWhenEnabled) {
  resources.SetCoins(100);
  resources.SetStarsAmount(600);
  LevelContext context;
  MainSceneLinks links;
  MapCreator creator(context, 5.4f);
  creator.cheats = &links;
  creator.HandleDevKey('W');
  EXPECT_EQ(resources.Coins(), 100);
  creator.devKeysEnabled = true;
  // W adds 1000 coins, 100 to 1100; S then takes 800, leaving 300, and E takes 500 of the 600
  // stars.
  creator.HandleDevKey('W');
  EXPECT_EQ(resources.Coins(), 1100);
  creator.HandleDevKey('S');
  EXPECT_EQ(resources.Coins(), 300);
  creator.HandleDevKey('E');
  EXPECT_EQ(resources.StarsAmount(), 100);
  // Hearts are not set by this test, so the gain is measured from the current amount.
  const int hearts = resources.Hearts();
  creator.HandleDevKey('Q');
  EXPECT_EQ(resources.Hearts(), hearts + 3);
}

}  // namespace
}  // namespace triptych
