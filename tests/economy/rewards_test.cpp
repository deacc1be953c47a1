// Level rewards: the coin table's edges, the booster levels, and the owed claim of a won
// level, paid once whatever happens between the win and the claim.

#include <gtest/gtest.h>

#include "economy/level_reward.h"
#include "economy/pending_claim.h"
#include "economy/resources_manager.h"
#include "services/platform_access.h"
#include "services/service_fixture.h"

namespace triptych {
namespace {

// Checks how much a level pays and that a won level is paid once. The reward table is looked up by
// level number; a win is recorded as a pending claim, and completing the claim pays out the
// reward, moves the stored level on where that applies and clears the claim. The claim tests start
// from a fresh store and compare the balances before and after.
TEST(LevelRewardTest, CoinTableEdgesAndBoosterLevels) {
  struct Row {
    int level;
    int coins;
  };
  const Row rows[] = {{1, 0},    {2, 0},   {3, 0},    {4, 5},   {11, 5},  {12, 10}, {13, 5},
                      {19, 10},  {24, 10}, {25, 5},   {26, 5},  {30, 12}, {35, 10}, {41, 5},
                      {495, 10}, {499, 5}, {500, 12}, {501, 0}, {0, 0},   {-4, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(LevelReward::GetReward(r.level).Coins, r.coins);
    // Levels outside the table, such as 501, 0 and -4, pay no coins but still give one paint.
    EXPECT_EQ(LevelReward::GetReward(r.level).Paints, 1);
  }
  EXPECT_EQ(LevelReward::Table().size(), 500u);
  // Levels 5, 7 and 9 each add one booster of a different kind to the 5 coins and 1 paint; level 6
  // between them adds none.
  EXPECT_EQ(LevelReward::GetReward(5), Reward(5, 1, 1, 0, 0));
  EXPECT_EQ(LevelReward::GetReward(7), Reward(5, 1, 0, 1, 0));
  EXPECT_EQ(LevelReward::GetReward(9), Reward(5, 1, 0, 0, 1));
  EXPECT_EQ(LevelReward::GetReward(6), Reward(5, 1, 0, 0, 0));
}

class PendingClaimTest : public testing::ServiceFixture {};

TEST_F(PendingClaimTest, AWinIsOwedUntilClaimedAndPaidExactlyOnce) {
  auto& rm = ResourcesManager::Instance();
  platform_access::SetInt("level", 5);
  rm.SetCoins(7);
  EXPECT_EQ(PendingClaim::Complete().level, 0) << "nothing owed before a win";
  PendingClaim::Record(5);
  EXPECT_EQ(PendingClaim::Pending(), 5);
  const auto paid = PendingClaim::Complete();
  EXPECT_EQ(paid.level, 5);
  EXPECT_EQ(paid.reward, LevelReward::GetReward(5));
  // The 7 coins held plus the 5 of level 5.
  EXPECT_EQ(rm.Coins(), 12);
  EXPECT_EQ(rm.PaintsAmount(), 1);
  EXPECT_EQ(rm.ReleaseAmount(), 1);
  EXPECT_EQ(platform_access::GetInt("level", 1), 6);
  EXPECT_EQ(PendingClaim::Pending(), 0);
  // A second claim finds nothing pending and returns level 0, so neither the coins nor the stored
  // level move again.
  EXPECT_EQ(PendingClaim::Complete().level, 0);
  EXPECT_EQ(rm.Coins(), 12);
  EXPECT_EQ(platform_access::GetInt("level", 1), 6);
}

TEST_F(PendingClaimTest, AOneOffStartPaysButKeepsTheStoredLevel) {
  // play --level 30 while the stored level is 8; then a one-off of the stored level itself.
  platform_access::SetInt("level", 8);
  // The false argument marks a one-off start: the reward of level 30 is paid, but the stored level
  // stays at 8.
  PendingClaim::Record(30, false);
  EXPECT_EQ(PendingClaim::Complete().reward.Coins, 12);
  EXPECT_EQ(platform_access::GetInt("level", 1), 8);
  // Even when the recorded level equals the stored one, the flag decides, and 8 does not become 9.
  PendingClaim::Record(8, false);
  EXPECT_EQ(PendingClaim::Complete().level, 8);
  EXPECT_EQ(platform_access::GetInt("level", 1), 8);
}

}  // namespace
}  // namespace triptych
