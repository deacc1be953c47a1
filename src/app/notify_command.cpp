// `triptych notify`: shows the notifications the game planned before it closed that have
// fallen due (each once), for a user timer or cron line to run every few minutes.
// `--list` prints the plan instead. Quiet unless something goes wrong (or --verbose).

#include <chrono>
#include <ctime>
#include <iostream>

#include "app/command_registry.h"
#include "app/content_location.h"
#include "app/global_options.h"
#include "platform/device/desktop_notifier.h"
#include "platform/io/files.h"
#include "platform/log.h"
#include "services/notification_schedule.h"

namespace triptych::app {
namespace {

struct NotifyArgs {
  bool list = false;
  bool verbose = false;
};

std::string LocalTime(std::int64_t at) {
  const std::time_t t = static_cast<std::time_t>(at);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

int RunNotify(const NotifyArgs& args, const GlobalOptions& global) {
  // Run by a timer every few minutes: silent unless something is wrong or asked for.
  if (!args.verbose) engine::log::SetMinimumLevel(engine::LogLevel::Warning);
  const std::filesystem::path data = engine::Files::DefaultDataDir(global.dataDir);
  NotificationSchedule schedule(data / NotificationSchedule::kFileName);
  if (args.list) {
    for (const auto& e : schedule.Read())
      std::cout << LocalTime(e.at) << "  " << e.channel << "  " << e.title << " / " << e.text
                << "\n";
    return 0;
  }
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())
                       .time_since_epoch()
                       .count();
  int due = 0;
  for (const auto& e : schedule.Read()) due += e.at <= now ? 1 : 0;
  if (due == 0) return 0;  // nothing due: no need to reach the desktop
  engine::DesktopNotifier notifier("Triptych", ContentFolder(global.assetsDir) + "/icon.png");
  const int shown = schedule.DeliverDue(now, notifier);
  if (shown < due)
    engine::log::Warning("triptych notify: " + std::to_string(due - shown) +
                         " due notification(s) wait: no notification service answered (is "
                         "DBUS_SESSION_BUS_ADDRESS set?)");
  if (args.verbose) std::cout << "triptych notify: " << shown << " shown\n";
  return 0;
}

const CommandRegistrar kNotify{
    "notify",
    "Show the game's planned notifications that are due (run it from a user timer or cron)",
    [](CLI::App& command, GlobalOptions& global) -> CommandRunner {
      auto args = std::make_shared<NotifyArgs>();
      command.add_flag("--list", args->list, "Print what is planned instead of showing it");
      command.add_flag("--verbose", args->verbose, "Say what was shown and by which service");
      return [args, &global] { return RunNotify(*args, global); };
    }};

}  // namespace
}  // namespace triptych::app
