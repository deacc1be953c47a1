// Local notifications: the two plans as they are computed, the schedule file that keeps
// them for the time the game is away, and their delivery (each due entry once).

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/device/recording_notifier.h"
#include "services/localizer.h"
#include "services/notification_manager.h"
#include "services/notification_schedule.h"
#include "services/service_fixture.h"

namespace triptych::testing {
namespace {

using Facts = NotificationManager::HeartsFacts;

// Local time of a test: set for the test, the machine's afterwards.
class LocalZone {
 public:
  explicit LocalZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~LocalZone() {
    if (old_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", old_.c_str(), 1);
    }
    tzset();
  }

 private:
  std::string old_;
};

std::chrono::system_clock::time_point Utc(int year, int month, int day, int h, int m, int s) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  return std::chrono::system_clock::from_time_t(timegm(&t));
}

TEST(NotificationTimes, HeartsAreFullAfterTheMissingHeartsLessTheCountedSeconds) {
  struct Case {
    Facts facts;
    std::optional<int> seconds;
  };
  const Case cases[] = {
      {{4, 7, 600}, 4800},          // 3 x 1800 - 600
      {{0, 7, 0}, 12600},           // an empty row, nothing counted yet
      {{6, 7, 1799}, 1},            // the last heart a second away
      {{7, 7, 300}, std::nullopt},  // at the cap: no notification
      {{9, 7, 0}, std::nullopt},    // above it (bought hearts)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facts.hearts);
    EXPECT_EQ(NotificationManager::HeartsDelay(c.facts), c.seconds);
  }
}

TEST(NotificationTimes, TheReminderIsAtFiveInTheAfternoonThreeDaysAfterToday) {
  struct Case {
    const char* zone;
    std::chrono::system_clock::time_point now;
    std::chrono::system_clock::time_point fires;
  };
  const Case cases[] = {
      // Leaving at 23:00 local: 17:00 three days later, 66 hours on.
      {"UTC0", Utc(2026, 12, 24, 23, 0, 0), Utc(2026, 12, 27, 17, 0, 0)},
      {"UTC0", Utc(2026, 12, 24, 0, 0, 0), Utc(2026, 12, 27, 17, 0, 0)},
      {"UTC0", Utc(2026, 12, 24, 23, 59, 59), Utc(2026, 12, 27, 17, 0, 0)},
      // Over a year's end.
      {"UTC0", Utc(2026, 12, 30, 12, 0, 0), Utc(2027, 1, 2, 17, 0, 0)},
      // Local midnight, not UTC's: 00:30 in UTC+1 is still the 24th there.
      {"CET-1", Utc(2026, 12, 23, 23, 30, 0), Utc(2026, 12, 27, 16, 0, 0)},
  };
  for (const Case& c : cases) {
    LocalZone zone(c.zone);
    const int delay = NotificationManager::DailyBonusDelay(c.now, 320400);
    EXPECT_EQ(c.now + std::chrono::seconds(delay), c.fires) << c.zone << " " << delay;
  }
}

class NotificationsTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    folder = std::filesystem::temp_directory_path() /
             ("triptych_notify_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    file = folder / NotificationSchedule::kFileName;
    NotificationManager::Reset();
    NotificationManager::UseNotifier(&notifier);
    NotificationManager::UseScheduleFile(file);
    NotificationManager::SetHeartsSource([this] { return hearts; });
    // 23:00 and a part of a second: the plan counts in whole seconds.
    engine().virtualClock()->SetUnixMillis(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               Utc(2026, 12, 24, 23, 0, 0).time_since_epoch())
                                               .count() +
                                           700);
  }
  void TearDown() override {
    NotificationManager::SetHeartsSource(nullptr);
    NotificationManager::Reset();
    std::filesystem::remove_all(folder);
    ServiceFixture::TearDown();
  }
  std::int64_t Now() const {
    return const_cast<NotificationsTest*>(this)->engine().clock().UnixMillis() / 1000;
  }

  LocalZone zone{"UTC0"};
  std::filesystem::path folder;
  std::filesystem::path file;
  engine::RecordingNotifier notifier;
  Facts hearts{4, 7, 600};
};

TEST_F(NotificationsTest, LeavingPlansBothAndComingBackWithdrawsThem) {
  Localizer::Destroy();
  Localizer::CreateFromFolder(TRIPTYCH_SOURCE_DIR "/assets/texts");
  NotificationManager::Initialize();
  EXPECT_EQ(notifier.channels, (std::vector<std::string>{"DailyBonus", "Hearts"}));
  NotificationManager::PlanNotificationsOnPause();
  const auto planned = NotificationSchedule(file).Read();
  ASSERT_EQ(planned.size(), 2u);
  EXPECT_EQ(planned[0], (PlannedNotification{"Hearts", "All hearts are restored.",
                                             "Keep playing with pleasure!", Now() + 4800}));
  const auto fivePm = Utc(2026, 12, 27, 17, 0, 0).time_since_epoch();
  EXPECT_EQ(planned[1], (PlannedNotification{
                            "DailyBonus", "You haven't visited us for a long time!",
                            "We are waiting for you...",
                            std::chrono::duration_cast<std::chrono::seconds>(fivePm).count()}));
  // Leaving again replaces the plan, in the player's language; with full hearts only the
  // reminder is left.
  Localizer::Instance()->ChooseLanguage(2);
  hearts = {7, 7, 0};
  NotificationManager::PlanNotificationsOnPause();
  Localizer::Destroy();
  ASSERT_EQ(NotificationSchedule(file).Read().size(), 1u);
  EXPECT_EQ(NotificationSchedule(file).Read()[0].channel, "DailyBonus");
  EXPECT_EQ(NotificationSchedule(file).Read()[0].title, "Du warst lange nicht mehr bei uns!");
  // Back in focus: nothing planned, nothing left on the screen.
  notifier.onScreen = 1;
  NotificationManager::ClearPlannedNotifications();
  EXPECT_TRUE(NotificationSchedule(file).Read().empty());
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(notifier.onScreen, 0);
  EXPECT_FALSE(NotificationManager::planned());
}

TEST_F(NotificationsTest, EachDueEntryIsShownOnceAndOnlyWhenDue) {
  NotificationSchedule schedule(file);
  schedule.Add({"Hearts", "full", "play", 100});
  schedule.Add({"DailyBonus", "back", "wait", 200});
  EXPECT_EQ(schedule.DeliverDue(99, notifier), 0);
  EXPECT_EQ(schedule.DeliverDue(150, notifier), 1);
  EXPECT_EQ(schedule.DeliverDue(150, notifier), 0);  // a second run shows nothing again
  ASSERT_EQ(notifier.shown.size(), 1u);
  EXPECT_EQ(notifier.shown[0].title, "full");
  // No notification service: the due entry waits for one.
  notifier.available = false;
  EXPECT_EQ(schedule.DeliverDue(500, notifier), 0);
  EXPECT_EQ(schedule.Read().size(), 1u);
  notifier.available = true;
  EXPECT_EQ(schedule.DeliverDue(500, notifier), 1);
  EXPECT_TRUE(schedule.Read().empty());
  EXPECT_EQ(schedule.ShownIds(), (std::vector<std::uint32_t>{1, 2}));  // to withdraw later
  // Another process (the notify command) reads the same file.
  NotificationSchedule(file).Add({"Hearts", "again", "x", 600});
  EXPECT_EQ(NotificationSchedule(file).DeliverDue(600, notifier), 1);
  EXPECT_EQ(notifier.shown.back().title, "again");
}

TEST_F(NotificationsTest, WhatWasShownMeanwhileIsWithdrawnWhenTheGameStartsOrComesBack) {
  // `triptych notify` shows two while the game is closed; the service numbers them.
  engine::RecordingNotifier command;
  command.firstId = 40;
  NotificationSchedule(file).Add({"Hearts", "full", "play", 100});
  NotificationSchedule(file).Add({"DailyBonus", "back", "wait", 200});
  NotificationSchedule(file).Add({"DailyBonus", "later", "wait", Now() + 60});
  EXPECT_EQ(NotificationSchedule(file).DeliverDue(Now(), command), 2);
  EXPECT_EQ(NotificationSchedule(file).ShownIds(), (std::vector<std::uint32_t>{40, 41}));
  // The game starts: both withdrawn by their ids, the plan dropped.
  NotificationManager::Initialize();
  EXPECT_EQ(notifier.closed, (std::vector<std::uint32_t>{40, 41}));
  EXPECT_FALSE(std::filesystem::exists(file));
  // Away again, one shown meanwhile; back in focus it is withdrawn too.
  NotificationManager::PlanNotificationsOnPause();
  Advance(4800);
  EXPECT_EQ(NotificationSchedule(file).DeliverDue(Now(), command), 1);
  NotificationManager::ClearPlannedNotifications();
  EXPECT_EQ(notifier.closed, (std::vector<std::uint32_t>{40, 41, 42}));
  EXPECT_TRUE(NotificationManager::Schedule().ShownIds().empty());
  // A service that gives no ids leaves nothing to withdraw by id.
  command.firstId = 0;
  command.shown.clear();
  NotificationSchedule(file).Add({"Hearts", "full", "play", 100});
  EXPECT_EQ(NotificationSchedule(file).DeliverDue(Now(), command), 1);
  EXPECT_TRUE(NotificationSchedule(file).ShownIds().empty());
  // Ids that are not ids are passed over; the plan beside them still counts.
  std::ofstream(file) << R"({"notifications":[{"channel":"Hearts","title":"t","text":"x","at":5}],)"
                      << R"("shown":[-1, "7", 4294967296, 9]})";
  EXPECT_EQ(NotificationSchedule(file).Read().size(), 1u);
  EXPECT_EQ(NotificationSchedule(file).ShownIds(), (std::vector<std::uint32_t>{9}));
}

TEST_F(NotificationsTest, ABrokenScheduleFileIsReadAsEmptyAndReplaced) {
  for (const char* junk : {"", "{", "[1,2]", R"({"notifications":[{"title":3}]})"}) {
    SCOPED_TRACE(junk);
    std::ofstream(file) << junk;
    NotificationSchedule schedule(file);
    EXPECT_TRUE(schedule.Read().empty());
    EXPECT_EQ(schedule.DeliverDue(1LL << 40, notifier), 0);
    schedule.Add({"Hearts", "t", "x", 5});
    EXPECT_EQ(schedule.Read().size(), 1u);
  }
}

TEST_F(NotificationsTest, WhileTheGameRunsAwayTheDueOnesAreShownOnTheClock) {
  NotificationManager::PlanNotificationsOnPause();
  EXPECT_EQ(NotificationManager::DeliverDue(), 0);
  Advance(4799);
  EXPECT_EQ(NotificationManager::DeliverDue(), 0);
  Advance(1);
  EXPECT_EQ(NotificationManager::DeliverDue(), 1);
  EXPECT_EQ(NotificationManager::DeliverDue(), 0);
  ASSERT_EQ(notifier.shown.size(), 1u);
  EXPECT_EQ(notifier.shown[0].channel, "Hearts");
  Advance(66 * 3600);
  EXPECT_EQ(NotificationManager::DeliverDue(), 1);
  EXPECT_EQ(notifier.shown.back().channel, "DailyBonus");
}

TEST_F(NotificationsTest, WithoutADataFolderThePlanLivesInMemory) {
  NotificationManager::UseScheduleFile({});
  NotificationManager::PlanNotificationsOnPause();
  EXPECT_EQ(NotificationManager::Schedule().Read().size(), 2u);
  Advance(4800);
  EXPECT_EQ(NotificationManager::DeliverDue(), 1);
  EXPECT_EQ(NotificationManager::Schedule().Read().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
}  // namespace triptych::testing
