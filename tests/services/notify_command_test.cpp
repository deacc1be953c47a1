// `triptych notify` as a timer runs it, on a machine without a notification service: due
// entries wait in the schedule (and the command says why), nothing due means no output.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "services/notification_schedule.h"

namespace triptych {
namespace {

struct Result {
  int status = -1;
  std::string output;
};

// Without a session bus or display, as under a bare cron.
Result Notify(const std::filesystem::path& data, const std::string& extra = "") {
  const std::string command = "env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY '" +
                              std::string(TRIPTYCH_BINARY_DIR) + "/src/triptych' notify " + extra +
                              " --data-dir '" + data.string() + "' 2>&1";
  Result r;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) r.output += buffer;
    r.status = pclose(pipe);
  }
  return r;
}

TEST(NotifyCommand, WithoutAServiceDueEntriesWaitAndTheListShowsThePlan) {
  const auto data = std::filesystem::temp_directory_path() /
                    ("triptych_notify_cli_" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  NotificationSchedule schedule(data / NotificationSchedule::kFileName);

  // Nothing planned, or nothing due yet: silent, and the desktop is not asked.
  Result quiet = Notify(data);
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.output, "");
  schedule.Add({"DailyBonus", "later", "x", 4102444800});  // 2100
  quiet = Notify(data);
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.output, "");

  schedule.Add({"Hearts", "All hearts are restored.", "Keep playing with pleasure!", 1000});
  const Result due = Notify(data);
  EXPECT_EQ(due.status, 0);
  EXPECT_NE(due.output.find("1 due notification(s) wait"), std::string::npos) << due.output;
  EXPECT_EQ(schedule.Read().size(), 2u);

  const Result list = Notify(data, "--list");
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.output.find("Hearts  All hearts are restored. / Keep playing with pleasure!"),
            std::string::npos)
      << list.output;
  EXPECT_NE(list.output.find("DailyBonus  later"), std::string::npos);
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace triptych
