// The one-time migration of an old installation.

#include <gtest/gtest.h>

#include "economy/resources_manager.h"
#include "platform/io/settings_store.h"
#include "platform/log.h"
#include "services/platform_access.h"
#include "startup/check_new_customer.h"

namespace {

using triptych::CheckNewCustomer;
using triptych::ResourcesManager;

// Runs CheckNewCustomer::Check on an empty in-memory settings store and watches the player's
// paints and settings. The store is handed over as a raw pointer, so TearDown takes it out of use
// before the fixture destroys it.
class Migration : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetQuiet(true);
    store = engine::SettingsStore::OpenInMemory();
    triptych::platform_access::UseBackends({store.get()});
  }
  void TearDown() override { triptych::platform_access::UseBackends({}); }
  std::unique_ptr<engine::SettingsStore> store;
};

TEST_F(Migration, APlayerPastLevelSevenGetsOnePaintPerLevelOnce) {
  store->SetInt("level", 8);
  // Measured as a difference, so the test does not depend on how many paints a new player starts
  // with.
  const int before = ResourcesManager::Instance().PaintsAmount();
  CheckNewCustomer::Check();
  EXPECT_EQ(ResourcesManager::Instance().PaintsAmount(), before + 8);
  EXPECT_TRUE(CheckNewCustomer::Checked());
  CheckNewCustomer::Check();  // the next start
  // Still 8 more and not 16: the second check finds the first one done.
  EXPECT_EQ(ResourcesManager::Instance().PaintsAmount(), before + 8);
}

TEST_F(Migration, AtLevelSevenOrBelowNothingStoredChanges) {
  // Seven is the highest level that gets nothing, but the check is still marked as done.
  store->SetInt("level", 7);
  store->SetInt("Coins", 250);
  const int paints = ResourcesManager::Instance().PaintsAmount();
  CheckNewCustomer::Check();
  EXPECT_EQ(ResourcesManager::Instance().PaintsAmount(), paints);
  EXPECT_EQ(store->GetInt("Coins", 0), 250);
  EXPECT_EQ(store->GetInt("level", 0), 7);
  EXPECT_TRUE(CheckNewCustomer::Checked());
}

}  // namespace
