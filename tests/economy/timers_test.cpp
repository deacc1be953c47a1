// Heart regeneration, infinite hearts and the game clock on the headless engine's virtual
// clock: the countdown texts, the catch-up after an absence, a clock set back, one loop at
// a time, the daily hour and the first-start minutes, stored dates and the "date" header.

#include <gtest/gtest.h>

#include <chrono>

#include "economy/date_text.h"
#include "economy/get_time.h"
#include "economy/hearts_timer.h"
#include "economy/infinite_hearts_timer.h"
#include "economy/resources_manager.h"
#include "platform/core/clock.h"
#include "services/platform_access.h"
#include "services/service_fixture.h"

namespace triptych {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

class TimersTest : public testing::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    GetTime::Reset();
    // 24 Dec 2026, 12:00 UTC on the device clock.
    engine().virtualClock()->SetUnixMillis(1798113600000);
    hearts().Tick.Clear();
    hearts().Ended.Clear();
    hearts().Tick.Subscribe([this](int left) { ticks.push_back(left); });
    hearts().Ended.Subscribe([this] { ++ended; });
    hearts().currentSec = 0;
    hearts().Close();  // a fresh process: no loop counts yet
    infinite().Close();
  }
  void TearDown() override {
    hearts().Close();
    infinite().Close();
    hearts().Tick.Clear();
    hearts().Ended.Clear();
    ServiceFixture::TearDown();
  }
  static HeartsTimer& hearts() { return HeartsTimer::Instance(); }
  static InfiniteHeartsTimer& infinite() { return InfiniteHeartsTimer::Instance(); }
  static ResourcesManager& rm() { return ResourcesManager::Instance(); }
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) Advance(1.0);
  }
  // Moves the device clock without running the game (the player is away).
  void Away(std::chrono::seconds s) {
    auto* clock = engine().virtualClock();
    clock->SetUnixMillis(clock->UnixMillis() + std::chrono::milliseconds(s).count());
  }
  static std::string Text(int left) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", left / 60, left % 60);
    return buffer;
  }

  std::vector<int> ticks;
  int ended = 0;
};

TEST_F(TimersTest, SpendingTheSeventhHeartCountsDownAndTheHeartComesBackAfter1800Seconds) {
  rm().SetHearts(7);
  hearts().Open();
  ended = 0;
  rm().SpendHearts(1, true);
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(Text(ticks.front()), "29:59");
  Seconds(1799);
  EXPECT_EQ(rm().Hearts(), 6);
  EXPECT_EQ(ticks.back(), 0);
  Seconds(2);
  EXPECT_EQ(rm().Hearts(), 7);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(hearts().IsRunning());
  EXPECT_EQ(ticks.size(), 1800u);
}

struct AwayCase {
  const char* name;
  int heartsBefore;
  int countedBefore;
  long long awaySeconds;
  int heartsAfter;
  const char* nextText;  // "" when the countdown stops at the cap
};

TEST_F(TimersTest, TheCatchUpAfterAnAbsenceAddsHeartsAndCarriesTheCountedSeconds) {
  const AwayCase cases[] = {
      {"95 minutes, 3 hearts", 3, 100, 95 * 60, 6, "23:19"},
      {"95 minutes, 4 hearts fills the cap", 4, 100, 95 * 60, 7, ""},
      {"a clock set back never goes below 0 hearts", 1, 0, -3700, 0, ""},
      {"a clock set back takes hearts away", 5, 0, -3700, 3, ""},
  };
  for (const AwayCase& c : cases) {
    SCOPED_TRACE(c.name);
    rm().SetHearts(c.heartsBefore);
    hearts().Open();
    hearts().currentSec = c.countedBefore;
    hearts().Close();
    Away(seconds(c.awaySeconds));
    ticks.clear();
    hearts().Open();
    hearts().StartTimer();
    EXPECT_EQ(rm().Hearts(), c.heartsAfter);
    if (c.awaySeconds < 0) {
      // A negative carry: the next heart takes longer than a full period.
      ASSERT_FALSE(ticks.empty());
      EXPECT_EQ(ticks.front(), HeartsTimer::INTERVAL + 100 - 1);
    } else if (*c.nextText == '\0') {
      EXPECT_TRUE(ticks.empty());
      EXPECT_FALSE(hearts().IsRunning());
    } else {
      ASSERT_FALSE(ticks.empty());
      EXPECT_EQ(Text(ticks.front()), c.nextText);
    }
    hearts().Close();
  }
}

TEST_F(TimersTest, OnlyOneLoopCountsHoweverOftenTheTimerIsStartedOrReopened) {
  rm().SetHearts(3);
  hearts().Open();
  hearts().StartTimer();
  hearts().StartTimer();
  Seconds(10);
  // A scene reload: the old screen closes, the new one opens and starts again at once.
  hearts().Close();
  hearts().Open();
  hearts().StartTimer();
  hearts().StartTimer();
  ticks.clear();
  Seconds(10);
  EXPECT_EQ(ticks.size(), 10u) << "one tick per second";
  EXPECT_EQ(hearts().currentSec, 22) << "11 before the reload, 11 after";
}

TEST_F(TimersTest, TheDailyHourReplacesARunningPeriodOnANewDayOnly) {
  infinite().CheckDaily();
  EXPECT_TRUE(rm().isInfiniteHearts());
  EXPECT_EQ(infinite().goal(), InfiniteHeartsTimer::DAILY_SECONDS);
  EXPECT_FALSE(infinite().isTickWhenOut());
  // The first-start minutes do not replace it.
  rm().SetInfiniteHearts(InfiniteHeartsTimer::FIRST_START_SECONDS, true);
  EXPECT_EQ(infinite().goal(), InfiniteHeartsTimer::DAILY_SECONDS);
  Seconds(100);
  infinite().CheckDaily();  // same day: nothing new
  EXPECT_EQ(infinite().currentSec(), 100);
  Away(hours(24));
  infinite().CheckDaily();
  EXPECT_EQ(infinite().currentSec(), 0);
  EXPECT_EQ(infinite().SecondsLeft(), 3600);
  // Out of focus the daily hour stands still.
  infinite().SetFocusOff();
  Seconds(30);
  EXPECT_EQ(infinite().currentSec(), 0);
  infinite().SetFocusOn();
  Seconds(3601);
  EXPECT_FALSE(rm().isInfiniteHearts());
  EXPECT_FALSE(infinite().Active());
}

TEST_F(TimersTest, TheFirstStartMinutesCountWhileTheGameIsClosed) {
  rm().SetInfiniteHearts(InfiniteHeartsTimer::FIRST_START_SECONDS, true);
  Seconds(60);
  infinite().Close();
  Away(seconds(120));
  infinite().CheckInfinity();
  EXPECT_EQ(infinite().currentSec(), 180);
  EXPECT_TRUE(rm().isInfiniteHearts());
  infinite().Close();
  Away(seconds(600));
  infinite().CheckInfinity();
  Seconds(1);
  EXPECT_FALSE(rm().isInfiniteHearts());
  // Spending while infinite costs nothing; after the period it does.
  rm().SetHearts(5);
  rm().SpendHearts(1, true);
  EXPECT_EQ(rm().Hearts(), 4);
}

TEST_F(TimersTest, InfiniteHeartsSpendNothing) {
  rm().SetHearts(2);
  rm().SetInfiniteHearts(300, true);
  rm().SpendHearts(1, true);
  EXPECT_EQ(rm().Hearts(), 2);
}

TEST_F(TimersTest, StoredDatesAreIsoUtcAndAnUnreadableOneCountsAsAbsent) {
  const auto t = date_text::TimePoint(seconds(1798113600));
  EXPECT_EQ(date_text::Format(t), "2026-12-24T12:00:00Z");
  EXPECT_EQ(date_text::Parse("2026-12-24T12:00:00Z"), t);
  EXPECT_EQ(date_text::Parse("0001-01-01T00:00:00Z"), date_text::Earliest());
  for (const char* bad : {"", "24.12.2026 12:00:00", "2026-12-24 12:00:00", "2026-13-24T12:00:00Z",
                          "2026-12-24T12:00:00+01", "garbage", "9999-12-31T23:59:59Z"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(date_text::Parse(bad).has_value());
  }
  platform_access::SetString("timer_close", "Do 24 Dez 2026 12:00:00");
  const auto fallback = date_text::TimePoint(seconds(42));
  EXPECT_EQ(date_text::Read("timer_close", fallback), fallback);
  // An unreadable close time is "now": no hearts appear from nowhere.
  rm().SetHearts(2);
  hearts().Open();
  EXPECT_EQ(rm().Hearts(), 2);
}

TEST_F(TimersTest, TheServerDateHeaderIsReadExactlyAndAdvancesWithRealTime) {
  EXPECT_FALSE(GetTime::Accept("24 Dec 2026 05:21:28 GMT"));
  EXPECT_FALSE(GetTime::Accept("Thu, 24 dec 2026 05:21:28 GMT"));
  EXPECT_FALSE(GetTime::Accept("Thu, 24 Dec 2026 05:21:28 CET"));
  EXPECT_FALSE(GetTime::loaded());
  EXPECT_EQ(GetTime::CurrentTime(), GetTime::DeviceTime());
  ASSERT_TRUE(GetTime::Accept("Thu, 24 Dec 2026 05:21:28 GMT"));
  EXPECT_EQ(date_text::Format(GetTime::CurrentTime()), "2026-12-24T05:21:28Z");
  Advance(10);
  EXPECT_EQ(date_text::Format(GetTime::CurrentTime()), "2026-12-24T05:21:38Z");
  // A device clock moved by the player changes nothing while the server time is trusted.
  Away(hours(5));
  EXPECT_EQ(date_text::Format(GetTime::CurrentTime()), "2026-12-24T05:21:38Z");
  // Losing focus: untrusted until the next answer.
  GetTime::FocusOff();
  EXPECT_FALSE(GetTime::loaded());
  EXPECT_EQ(GetTime::CurrentTime(), GetTime::DeviceTime());
}

}  // namespace
}  // namespace triptych
