// The schedule file of planned notifications.

#include "services/notification_schedule.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/device/notifier.h"
#include "platform/io/file_io.h"
#include "platform/io/file_lock.h"
#include "platform/log.h"

namespace triptych {
namespace {

constexpr std::size_t kMaxScheduleBytes = 64 * 1024;

std::filesystem::path LockFile(const std::filesystem::path& file) {
  std::filesystem::path lock = file;
  lock += ".lock";
  return lock;
}

}  // namespace

NotificationSchedule::NotificationSchedule(std::filesystem::path file) : file_(std::move(file)) {}

std::vector<PlannedNotification> NotificationSchedule::Load() const {
  if (file_.empty()) return memory_;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return {};
  const engine::FileRead read = engine::ReadFile(file_, kMaxScheduleBytes);
  if (!read) {
    engine::log::Warning("notifications: " + read.error);
    return {};
  }
  std::vector<PlannedNotification> entries;
  try {
    const auto json = nlohmann::json::parse(read.bytes.begin(), read.bytes.end());
    for (const auto& e : json.at("notifications")) {
      PlannedNotification entry;
      entry.channel = e.at("channel").get<std::string>();
      entry.title = e.at("title").get<std::string>();
      entry.text = e.at("text").get<std::string>();
      entry.at = e.at("at").get<std::int64_t>();
      entries.push_back(std::move(entry));
    }
  } catch (const nlohmann::json::exception& e) {
    engine::log::Warning("notifications: " + file_.string() +
                         " is not a schedule, nothing planned is read: " + e.what());
    return {};
  }
  return entries;
}

bool NotificationSchedule::Store(const std::vector<PlannedNotification>& entries) {
  if (file_.empty()) {
    memory_ = entries;
    return true;
  }
  std::error_code ec;
  if (entries.empty()) {
    std::filesystem::remove(file_, ec);
    return !ec;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : entries)
    list.push_back({{"channel", e.channel}, {"title", e.title}, {"text", e.text}, {"at", e.at}});
  const nlohmann::json json = {{"notifications", list}};
  std::string error;
  if (!engine::WriteTextFileAtomic(file_, json.dump(2) + "\n", &error)) {
    engine::log::Warning("notifications: the plan is not kept: " + error);
    return false;
  }
  return true;
}

std::vector<PlannedNotification> NotificationSchedule::Read() const {
  if (file_.empty()) return memory_;
  engine::FileLock lock(LockFile(file_));
  return Load();
}

void NotificationSchedule::Add(const PlannedNotification& entry) {
  std::optional<engine::FileLock> lock;
  if (!file_.empty()) lock.emplace(LockFile(file_));
  auto entries = Load();
  entries.push_back(entry);
  Store(entries);
}

void NotificationSchedule::Clear() {
  std::optional<engine::FileLock> lock;
  if (!file_.empty()) lock.emplace(LockFile(file_));
  Store({});
}

int NotificationSchedule::DeliverDue(std::int64_t now, engine::Notifier& notifier) {
  std::optional<engine::FileLock> lock;
  if (!file_.empty()) lock.emplace(LockFile(file_));
  auto entries = Load();
  std::vector<PlannedNotification> left;
  int shown = 0;
  for (auto& e : entries) {
    if (e.at <= now && notifier.Show({e.channel, e.title, e.text})) {
      ++shown;
      continue;
    }
    left.push_back(std::move(e));
  }
  if (shown > 0) Store(left);
  return shown;
}

}  // namespace triptych
