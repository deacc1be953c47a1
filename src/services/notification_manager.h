#pragma once
// Local notifications while the game is away: when it loses focus it plans one for the
// moment the hearts are full again (only below the cap) and a reminder for 17:00 local
// time three days later; when the game starts or focus returns, the plan is dropped and
// what was shown meanwhile, by the game or `triptych notify`, is withdrawn. The plan goes to the
// schedule file; the game shows what falls due while it still runs (NotificationInit),
// `triptych notify` what falls due after it closed. Without a notification service the
// notifier shows nothing and says so once in the log.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "services/notification_schedule.h"

namespace engine {
class Notifier;
}

namespace triptych {

class NotificationManager {
 public:
  enum class ChannelsIDs { DailyBonus = 0, Hearts = 1 };
  static constexpr int HEART_SECONDS = 1800;
  static constexpr int DAILY_BONUS_OFFSETS[] = {320400};  // from today's local midnight

  // What the hearts notification is computed from: hearts now, the cap, and the seconds
  // already counted towards the next heart (HeartsTimer.currentSec).
  struct HeartsFacts {
    int hearts = 0;
    int cap = 7;
    int currentSec = 0;
  };

  static void Initialize();
  static bool isInitialized() { return state().initialized; }
  static void PlanNotificationsOnPause();
  static void ClearPlannedNotifications();
  static void CallHearts();
  static void CallDailyBonus();
  static void CallNotification(const std::string& Title, const std::string& Text, int SecondsAfter,
                               ChannelsIDs channel);
  // Shows what has fallen due by the device clock; how many were shown.
  static int DeliverDue();
  // Something is planned by this process and not cleared yet.
  static bool planned() { return state().planned; }

  // Seconds until the hearts are full, or nothing when they are full already.
  static std::optional<int> HeartsDelay(const HeartsFacts& facts);
  // Seconds from `now` to local midnight of now's day + `offset`.
  static int DailyBonusDelay(std::chrono::system_clock::time_point now, int offset);
  static const char* ChannelName(ChannelsIDs channel);

  // The game installs where the hearts come from.
  static void SetHeartsSource(std::function<HeartsFacts()> source);
  // Tools and tests: this notifier instead of the engine's (null: the engine's again), and
  // this schedule file instead of the data folder's.
  static void UseNotifier(engine::Notifier* notifier);
  static void UseScheduleFile(std::filesystem::path file);
  // The plan: the data folder's schedule file, or memory without a data folder.
  static NotificationSchedule& Schedule();
  // A fresh process (tests).
  static void Reset();

 private:
  struct State {
    bool initialized = false;
    bool planned = false;
    std::function<HeartsFacts()> hearts;
    engine::Notifier* notifier = nullptr;
    std::optional<std::filesystem::path> file;
    NotificationSchedule schedule;
  };
  static State& state();
  static engine::Notifier* Notifier();
};

}  // namespace triptych
