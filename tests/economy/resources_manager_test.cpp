// Player resources: stored amounts under their keys, the spend/add rules of hearts, coins,
// boosters, stars and paints, the change event, the timer calls and the coin report.

#include "economy/resources_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "services/service_fixture.h"

namespace triptych {
namespace {

using RM = ResourcesManager;

// Checks the rules of the player's resources against the key-value store they live in. The manager
// is a singleton that outlives the tests, so each test swaps in its own change listener and timer
// hooks, which merely count or record calls, and takes them out afterwards. Most tests run a table
// of cases: set the amounts, clear the counters, perform one operation, then compare the amounts,
// the timer calls and the change events.
class ResourcesTest : public testing::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    // Drops listeners left from elsewhere, so that changes counts each event exactly once.
    rm().SomethingChanged.Clear();
    rm().SomethingChanged.Subscribe([this] { ++changes; });
    rm().SetTimerHooks({[this] { ++timerStarts; }, [this] { ++timerResets; },
                        [this](int val, bool tick) {
                          infinite.push_back({val, tick});
                        }});
  }
  void TearDown() override {
    rm().SomethingChanged.Clear();
    // The hooks capture this fixture; left in the singleton, they would be called after it is
    // destroyed.
    rm().SetTimerHooks(RM::SharedTimers());
    ServiceFixture::TearDown();
  }
  static RM& rm() { return RM::Instance(); }

  int changes = 0;
  int timerStarts = 0;
  int timerResets = 0;
  std::vector<std::pair<int, bool>> infinite;
};

// One stored amount: its key, the value read when nothing is stored, and the getter and setter
// that must both use that key.
struct AmountRow {
  const char* key;
  int fresh;
  std::function<int()> get;
  std::function<void(int)> set;
};

std::vector<AmountRow> Amounts() {
  RM& r = RM::Instance();
  return {
      {"HEARTS", 5, [&r] { return r.hearts(); }, [&r](int v) { r.SetHearts(v); }},
      {"BOUGHT_HEARTS", 0, [&r] { return r.boughtHearts(); },
       [&r](int v) { r.SetBoughtHearts(v); }},
      {"COINS", 0, [&r] { return r.Coins(); }, [&r](int v) { r.SetCoins(v); }},
      {"RELEASE_AMOUNT", 0, [&r] { return r.ReleaseAmount(); },
       [&r](int v) { r.SetReleaseAmount(v); }},
      {"RELEASE_LAST_AMOUNT", 0, [&r] { return r.ReleaseLastAmount(); },
       [&r](int v) { r.SetReleaseLastAmount(v); }},
      {"REFRESH", 0, [&r] { return r.RefreshAmount(); }, [&r](int v) { r.SetRefreshAmount(v); }},
      {"STARS", 0, [&r] { return r.StarsAmount(); }, [&r](int v) { r.SetStarsAmount(v); }},
      {"PAINTS", 0, [&r] { return r.PaintsAmount(); }, [&r](int v) { r.SetPaintsAmount(v); }},
  };
}

TEST_F(ResourcesTest, EveryAmountLivesUnderItsKeyWithItsFreshValueAndIsNeverCached) {
  // Hearts() is the sum of the regular and the bought hearts, here 5 + 0; hearts() is the regular
  // part alone.
  EXPECT_EQ(rm().Hearts(), 5);
  EXPECT_FALSE(rm().isInfiniteHearts());
  for (const auto& row : Amounts()) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(row.get(), row.fresh);
    row.set(41);
    // The fallback of -1 is no valid amount, so a missing key cannot pass for a stored value.
    EXPECT_EQ(store().GetInt(row.key, -1), 41);
    store().SetInt(row.key, 17);  // a change made behind the manager's back is seen at once
    EXPECT_EQ(row.get(), 17);
  }
}

TEST_F(ResourcesTest, ANegativeStoredAmountReadsAsZeroAndIsMended) {
  for (const auto& row : Amounts()) {
    SCOPED_TRACE(row.key);
    store().SetInt(row.key, -40);
    EXPECT_EQ(row.get(), 0);
    // Reading alone repairs the store: the getter writes the zero back, so the negative amount
    // does not come up again.
    EXPECT_EQ(store().GetInt(row.key, -1), 0);
  }
}

TEST_F(ResourcesTest, InfiniteHeartsFlagIsOnOnlyForOne) {
  for (auto [stored, on] :
       std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, false}, {-1, false}}) {
    store().SetInt("IS_INFINITY", stored);
    EXPECT_EQ(rm().isInfiniteHearts(), on) << stored;
  }
  rm().SetInfiniteHearts(3600, false);
  EXPECT_EQ(store().GetInt("IS_INFINITY", -1), 1);
  ASSERT_EQ(infinite.size(), 1u);
  // Both arguments reach the timer hook unchanged, and the flag is set in the same call.
  EXPECT_EQ(infinite[0], std::make_pair(3600, false));
  rm().SetNormalHearts();
  EXPECT_EQ(store().GetInt("IS_INFINITY", -1), 0);
}

// The starting state, the spend, and what should be left. The last two fields count calls to the
// timer's start hook and change events.
struct HeartCase {
  const char* name;
  int hearts, bought;
  bool infinite;
  int val;
  bool log;
  int heartsAfter, boughtAfter, starts, events;
};

// Regular and bought hearts are spent as one total, bought ones first, with a cap of 7 on the
// regular part. For 5 + 3 less 2 the total is 6, which fits under the cap, so it becomes 6 regular
// and 0 bought. The timer is started whenever the result is below 7, even if it was below before.
// Spending more than the total, or with infinite hearts on, changes nothing.
TEST_F(ResourcesTest, SpendHearts) {
  const HeartCase cases[] = {
      {"none left", 0, 0, false, 1, true, 0, 0, 0, 0},
      {"infinite hearts", 5, 0, true, 1, true, 5, 0, 0, 0},
      {"infinite with extras", 7, 2, true, 1, true, 7, 2, 0, 0},
      {"cap to six starts regeneration", 7, 0, false, 1, true, 6, 0, 1, 1},
      {"silent spend", 3, 0, false, 1, false, 2, 0, 1, 0},
      {"extra heart spent first", 7, 1, false, 1, false, 7, 0, 0, 0},
      {"extras above the cap", 7, 3, false, 1, false, 7, 2, 0, 0},
      {"extras fold back below the cap", 5, 3, false, 2, true, 6, 0, 1, 1},
      {"more than held", 2, 1, false, 4, true, 2, 1, 0, 0},
      {"last heart", 1, 0, false, 1, false, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rm().SetHearts(c.hearts);
    rm().SetBoughtHearts(c.bought);
    rm().SetIsInfiniteHearts(c.infinite);
    // Cleared after the setup, so that only calls made by the spend itself are counted.
    changes = timerStarts = 0;
    rm().SpendHearts(c.val, c.log);
    EXPECT_EQ(rm().hearts(), c.heartsAfter);
    EXPECT_EQ(rm().boughtHearts(), c.boughtAfter);
    EXPECT_EQ(timerStarts, c.starts);
    EXPECT_EQ(changes, c.events);
  }
}

struct AddCase {
  const char* name;
  bool threshold;  // AddHeartsThreshold instead of AddHearts
  int hearts, bought, val;
  bool log;
  int heartsAfter, boughtAfter, resets, events;
};

// AddHearts fills the regular hearts to 7 and keeps the rest as bought: 6 + 3 gives 7 and 2.
// AddHeartsThreshold drops the surplus, leaves bought hearts alone and stops at zero: 3 - 5 gives
// 0. Either one resets the timer when the regular hearts end at 7, even if they were there
// already.
TEST_F(ResourcesTest, AddHeartsAndAddHeartsThreshold) {
  const AddCase cases[] = {
      {"bought heart above the cap", false, 7, 0, 1, true, 7, 1, 1, 1},
      {"below the cap", false, 5, 0, 1, true, 6, 0, 0, 1},
      {"reaching the cap", false, 6, 0, 1, true, 7, 0, 1, 1},
      {"past the cap", false, 6, 0, 3, true, 7, 2, 1, 1},
      {"more extras", false, 7, 2, 2, true, 7, 4, 1, 1},
      {"threshold at the cap", true, 7, 0, 1, true, 7, 0, 1, 1},
      {"threshold keeps extras", true, 7, 2, 1, false, 7, 2, 1, 0},
      {"threshold reaching the cap", true, 6, 0, 1, false, 7, 0, 1, 0},
      {"threshold below the cap", true, 2, 0, 1, true, 3, 0, 0, 1},
      {"threshold never below zero", true, 3, 0, -5, true, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rm().SetHearts(c.hearts);
    rm().SetBoughtHearts(c.bought);
    changes = timerResets = 0;
    if (c.threshold) {
      rm().AddHeartsThreshold(c.val, c.log);
    } else {
      // AddHearts takes no log flag and announces each change, so the rows that use it all expect
      // one event.
      rm().AddHearts(c.val);
    }
    EXPECT_EQ(rm().hearts(), c.heartsAfter);
    EXPECT_EQ(rm().boughtHearts(), c.boughtAfter);
    EXPECT_EQ(timerResets, c.resets);
    EXPECT_EQ(changes, c.events);
  }
}

TEST_F(ResourcesTest, BoughtHeartThenSpendLeavesTheCapAsInTheExample) {
  rm().SetHearts(7);
  rm().AddHearts(1);
  EXPECT_EQ(rm().Hearts(), 8);
  rm().SpendHearts(1, false);
  EXPECT_EQ(rm().hearts(), 7);
  EXPECT_EQ(rm().boughtHearts(), 0);
  // The total goes from 7 to 8 and back to 7; it never drops below the cap, so there is nothing to
  // regenerate.
  EXPECT_EQ(timerStarts, 0);
}

TEST_F(ResourcesTest, SpendCoinsReportsTheAmountBeforeSpendingOnlyWhenItCanPay) {
  store().SetInt("level", 12);
  rm().SetCoins(59);
  // One coin short of the price: the spend is refused whole, with no report and no event.
  rm().SpendCoins(ResourcesManager::RELEASE_COST, "clean_booster");
  EXPECT_EQ(rm().Coins(), 59);
  EXPECT_EQ(metrics().Count("money_spend"), 0);
  EXPECT_EQ(changes, 0);

  rm().SetCoins(60);
  rm().SpendCoins(ResourcesManager::RELEASE_COST, "clean_booster");
  EXPECT_EQ(rm().Coins(), 0);
  EXPECT_EQ(changes, 1);
  const MetricRecord* sent = metrics().Last("money_spend");
  ASSERT_NE(sent, nullptr);
  // The order of the fields is compared too. The gold field is the amount held before the spend;
  // the coins left would have been 0.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"gold", "60"}, {"type", "clean_booster"}, {"level", "12"}};
  EXPECT_EQ(sent->texts, expected);
}

// One operation on one stored amount, with the number of change events it should raise.
struct StockCase {
  const char* name;
  const char* key;
  std::function<void()> op;
  int before, after, events;
};

// Boosters change without an event, stars announce each change that goes through, and paints and
// coins leave it to their flag. A spend that cannot be covered does nothing and stays silent.
// Additions stop at INT_MAX instead of overflowing: INT_MAX - 5 plus 25 gives INT_MAX. Stars
// already at the limit still raise their event, although the amount stays the same.
TEST_F(ResourcesTest, StockChangesAndWhichOfThemAnnounceThemselves) {
  const StockCase cases[] = {
      {"release from empty", "RELEASE_AMOUNT", [] { RM::Instance().SpendRelease(1); }, 0, 0, 0},
      {"release", "RELEASE_AMOUNT", [] { RM::Instance().SpendRelease(1); }, 2, 1, 0},
      {"return short", "RELEASE_LAST_AMOUNT", [] { RM::Instance().SpendReleaseLast(2); }, 1, 1, 0},
      {"return", "RELEASE_LAST_AMOUNT", [] { RM::Instance().SpendReleaseLast(1); }, 1, 0, 0},
      {"refresh", "REFRESH", [] { RM::Instance().SpendRefresh(1); }, 3, 2, 0},
      {"add release", "RELEASE_AMOUNT", [] { RM::Instance().AddRelease(2); }, 1, 3, 0},
      {"add return", "RELEASE_LAST_AMOUNT", [] { RM::Instance().AddReleaseLast(1); }, 0, 1, 0},
      {"add refresh", "REFRESH", [] { RM::Instance().AddRefresh(3); }, 0, 3, 0},
      {"stars short", "STARS", [] { RM::Instance().SpendStars(3); }, 2, 2, 0},
      {"stars", "STARS", [] { RM::Instance().SpendStars(2); }, 2, 0, 1},
      {"add stars", "STARS", [] { RM::Instance().AddStars(1); }, 0, 1, 1},
      {"paints quiet", "PAINTS", [] { RM::Instance().SpendPaints(1, false); }, 1, 0, 0},
      {"paints", "PAINTS", [] { RM::Instance().SpendPaints(1, true); }, 1, 0, 1},
      {"paints short", "PAINTS", [] { RM::Instance().SpendPaints(1, true); }, 0, 0, 0},
      {"add paints quiet", "PAINTS", [] { RM::Instance().AddPaints(1, false); }, 0, 1, 0},
      {"add paints", "PAINTS", [] { RM::Instance().AddPaints(2, true); }, 0, 2, 1},
      {"add coins quiet", "COINS", [] { RM::Instance().AddCoins(25, false); }, 5, 30, 0},
      {"add coins", "COINS", [] { RM::Instance().AddCoins(25, true); }, 5, 30, 1},
      {"coins stop at the limit", "COINS", [] { RM::Instance().AddCoins(25, false); }, INT_MAX - 5,
       INT_MAX, 0},
      {"stars stop at the limit", "STARS", [] { RM::Instance().AddStars(2); }, INT_MAX, INT_MAX, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written straight to the store, so the starting amount does not depend on the setters.
    store().SetInt(c.key, c.before);
    changes = 0;
    c.op();
    EXPECT_EQ(store().GetInt(c.key, -1), c.after);
    EXPECT_EQ(changes, c.events);
  }
  // None of the operations above spends coins, so no spending report may appear.
  EXPECT_EQ(metrics().Count("money_spend"), 0);
}

}  // namespace
}  // namespace triptych
