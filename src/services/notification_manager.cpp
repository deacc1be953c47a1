// Planning, withdrawing and showing the game's local notifications.

#include "services/notification_manager.h"

#include <ctime>

#include "platform/device/notifier.h"
#include "platform/log.h"
#include "services/localizer.h"
#include "services/platform_access.h"

namespace triptych {
namespace {

// Keeps one process-wide plan of local notifications and moves it between planning, showing and
// withdrawal. Planning on pause clears the old plan, then works out delays for the hearts and the
// daily bonus; CallNotification turns each delay into an absolute device-clock second and adds it
// to the schedule. DeliverDue later compares those seconds with the same clock. The schedule, the
// notifier override and the flags live in one shared State, so calls affect each other across the
// whole process.
std::chrono::system_clock::time_point DeviceNow() {
  return std::chrono::system_clock::time_point(
      std::chrono::milliseconds(platform_access::DeviceUnixMillis()));
}

}  // namespace

NotificationManager::State& NotificationManager::state() {
  static State s;
  return s;
}

const char* NotificationManager::ChannelName(ChannelsIDs channel) {
  return channel == ChannelsIDs::Hearts ? "Hearts" : "DailyBonus";
}

engine::Notifier* NotificationManager::Notifier() {
  // A notifier set by hand wins; the platform's is asked for again on each call, not cached.
  return state().notifier != nullptr ? state().notifier : platform_access::NotifierBackend();
}

void NotificationManager::UseNotifier(engine::Notifier* notifier) { state().notifier = notifier; }

void NotificationManager::UseScheduleFile(std::filesystem::path file) {
  state().file = std::move(file);
}

void NotificationManager::SetHeartsSource(std::function<HeartsFacts()> source) {
  state().hearts = std::move(source);
}

// The hearts source stays installed, and a schedule file on disk is not touched; only the object
// that points to it is replaced.
void NotificationManager::Reset() {
  State& s = state();
  s.initialized = s.planned = false;
  s.notifier = nullptr;
  s.file.reset();
  s.schedule = NotificationSchedule();
}

NotificationSchedule& NotificationManager::Schedule() {
  State& s = state();
  std::filesystem::path path;
  if (s.file) {
    path = *s.file;
  } else if (const std::string data = platform_access::DataFolder(); !data.empty()) {
    path = std::filesystem::path(data) / NotificationSchedule::kFileName;
  }
  // Replaced only when the path changes. Without a folder the path is empty and equals that of the
  // default schedule, so a plan held in memory survives repeated calls.
  if (path != s.schedule.file()) s.schedule = NotificationSchedule(path);
  return s.schedule;
}

void NotificationManager::Initialize() {
  State& s = state();
  if (s.initialized) return;
  // The first start drops whatever an earlier run left planned or showing. The flag is set only at
  // the end, so this must not call anything that leads back to Initialize.
  ClearPlannedNotifications();
  if (engine::Notifier* n = Notifier()) {
    const std::string description = Localizer::GetText("Reminder Notification");
    for (ChannelsIDs id : {ChannelsIDs::DailyBonus, ChannelsIDs::Hearts})
      n->RegisterChannel(ChannelName(id), ChannelName(id), description);
  }
  s.initialized = true;
}

void NotificationManager::PlanNotificationsOnPause() {
  // Clearing first keeps repeated pauses from piling up duplicate reminders.
  ClearPlannedNotifications();
  CallHearts();
  CallDailyBonus();
}

void NotificationManager::ClearPlannedNotifications() {
  State& s = state();
  // The ids must be taken here: Clear erases them from the schedule as it returns them, and they
  // are needed to close the notifications below.
  const std::vector<std::uint32_t> shown = Schedule().Clear();
  if (engine::Notifier* n = Notifier()) {
    // What this game or `triptych notify` showed while the player was away.
    for (std::uint32_t id : shown) n->Close(id);
    n->CloseShown();
  }
  s.planned = false;
}

// With 5 hearts of 7 and 600 seconds already counted, the delay is 2 * 1800 - 600 = 3000 seconds.
// At or above the cap there is nothing to wait for.
std::optional<int> NotificationManager::HeartsDelay(const HeartsFacts& facts) {
  if (facts.hearts >= facts.cap) return std::nullopt;
  return (facts.cap - facts.hearts) * HEART_SECONDS - facts.currentSec;
}

// At 10:00:00.7 on a day without a clock change, 36000 whole seconds have passed since midnight,
// so an offset of 320400 gives a delay of 284400.
int NotificationManager::DailyBonusDelay(std::chrono::system_clock::time_point now, int offset) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_isdst = -1;  // whatever daylight saving says at that midnight
  const auto midnight = std::chrono::system_clock::from_time_t(std::mktime(&local));
  const auto fire = midnight + std::chrono::seconds(offset);
  // Whole seconds from the whole second now is in, as the fire time is counted from it.
  const auto second = std::chrono::floor<std::chrono::seconds>(now);
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(fire - second).count());
}

void NotificationManager::CallHearts() {
  const State& s = state();
  if (!s.hearts) return;
  const std::optional<int> delay = HeartsDelay(s.hearts());
  if (!delay) return;
  CallNotification(Localizer::GetText("All hearts are restored."),
                   Localizer::GetText("Keep playing with pleasure!"), *delay, ChannelsIDs::Hearts);
}

void NotificationManager::CallDailyBonus() {
  for (int offset : DAILY_BONUS_OFFSETS) {
    CallNotification(Localizer::GetText("You haven't vizited us for a long time!"),
                     Localizer::GetText("We are waiting for you..."),
                     DailyBonusDelay(DeviceNow(), offset), ChannelsIDs::DailyBonus);
  }
}

void NotificationManager::CallNotification(const std::string& Title, const std::string& Text,
                                           int SecondsAfter, ChannelsIDs channel) {
  // Must come before Add: the first Initialize clears the schedule and would wipe an entry added
  // earlier.
  Initialize();
  State& s = state();
  engine::log::Info("Notification scheduled at " + std::to_string(SecondsAfter) + "s");
  // The stored time is absolute, in whole seconds since the epoch, so a different process can tell
  // when it is due.
  const auto at = std::chrono::floor<std::chrono::seconds>(DeviceNow()).time_since_epoch() +
                  std::chrono::seconds(SecondsAfter);
  Schedule().Add({ChannelName(channel), Title, Text, at.count()});
  s.planned = true;
}

int NotificationManager::DeliverDue() {
  engine::Notifier* n = Notifier();
  // With no notifier the entries stay planned and nothing counts as shown.
  if (n == nullptr) return 0;
  const auto now = std::chrono::floor<std::chrono::seconds>(DeviceNow()).time_since_epoch();
  return Schedule().DeliverDue(now.count(), *n);
}

}  // namespace triptych
