// The schedule file of planned notifications.

#include "services/notification_schedule.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/device/notifier.h"
#include "platform/io/file_io.h"
#include "platform/io/file_lock.h"
#include "platform/log.h"

namespace triptych {
namespace {

// Stores planned notifications and the ids of those already shown, either in a JSON file or, when
// the path is empty, in memory. Add, Clear and DeliverDue each load the whole contents, change
// them and store them back, holding one file lock throughout so that processes sharing the file do
// not overwrite each other's changes. Load and Store take no lock themselves and rely on the
// caller for it. Problems reading or writing the file are logged, and an unreadable plan counts as
// empty.
constexpr std::size_t kMaxScheduleBytes = 64 * 1024;

// The lock sits beside the schedule because Store can remove the schedule file itself. The suffix
// is appended to the name, so "a.json" gives "a.json.lock".
std::filesystem::path LockFile(const std::filesystem::path& file) {
  std::filesystem::path lock = file;
  lock += ".lock";
  return lock;
}

}  // namespace

NotificationSchedule::NotificationSchedule(std::filesystem::path file) : file_(std::move(file)) {}

NotificationSchedule::Contents NotificationSchedule::Load() const {
  if (file_.empty()) return memory_;
  std::error_code ec;
  // A missing file is the normal empty plan, so it brings no warning.
  if (!std::filesystem::exists(file_, ec)) return {};
  const engine::FileRead read = engine::ReadFile(file_, kMaxScheduleBytes);
  if (!read) {
    engine::log::Warning("notifications: " + read.error);
    return {};
  }
  Contents contents;
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(read.bytes.begin(), read.bytes.end());
    for (const auto& e : json.at("notifications")) {
      PlannedNotification entry;
      entry.channel = e.at("channel").get<std::string>();
      entry.title = e.at("title").get<std::string>();
      entry.text = e.at("text").get<std::string>();
      entry.at = e.at("at").get<std::int64_t>();
      contents.entries.push_back(std::move(entry));
    }
  } catch (const nlohmann::json::exception& e) {
    engine::log::Warning("notifications: " + file_.string() +
                         " is not a schedule, nothing planned is read: " + e.what());
    // All or nothing: one entry with a missing or mistyped field discards the entries read before
    // it too.
    return {};
  }
  // The ids came later than the plan: a file without them, or with something else there,
  // still plans what it plans.
  if (const auto shown = json.find("shown"); shown != json.end() && shown->is_array()) {
    // Ids that do not fit 32 unsigned bits, such as -1 or 4294967296, are skipped one by one
    // without losing the rest.
    for (const auto& id : *shown)
      if (id.is_number_unsigned() && id.get<std::uint64_t>() <= UINT32_MAX)
        contents.shown.push_back(id.get<std::uint32_t>());
  }
  return contents;
}

bool NotificationSchedule::Store(const Contents& contents) {
  if (file_.empty()) {
    memory_ = contents;
    return true;
  }
  std::error_code ec;
  // An empty plan is kept as no file at all. Removing a file that is already gone sets no error,
  // so that counts as success.
  if (contents.entries.empty() && contents.shown.empty()) {
    std::filesystem::remove(file_, ec);
    return !ec;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : contents.entries)
    list.push_back({{"channel", e.channel}, {"title", e.title}, {"text", e.text}, {"at", e.at}});
  nlohmann::json json = {{"notifications", list}};
  if (!contents.shown.empty()) json["shown"] = contents.shown;
  std::string error;
  if (!engine::WriteTextFileAtomic(file_, json.dump(2) + "\n", &error)) {
    engine::log::Warning("notifications: the plan is not kept: " + error);
    return false;
  }
  return true;
}

std::vector<PlannedNotification> NotificationSchedule::Read() const {
  if (file_.empty()) return memory_.entries;
  engine::FileLock lock(LockFile(file_));
  return Load().entries;
}

std::vector<std::uint32_t> NotificationSchedule::ShownIds() const {
  if (file_.empty()) return memory_.shown;
  engine::FileLock lock(LockFile(file_));
  return Load().shown;
}

void NotificationSchedule::Add(const PlannedNotification& entry) {
  // The lock is optional because a plan in memory needs none. Once taken it lasts until the method
  // returns, covering both the load and the store.
  std::optional<engine::FileLock> lock;
  if (!file_.empty()) lock.emplace(LockFile(file_));
  Contents contents = Load();
  contents.entries.push_back(entry);
  Store(contents);
}

std::vector<std::uint32_t> NotificationSchedule::Clear() {
  std::optional<engine::FileLock> lock;
  if (!file_.empty()) lock.emplace(LockFile(file_));
  // Read before the empty contents are stored, since that erases the ids along with the plan.
  std::vector<std::uint32_t> shown = Load().shown;
  Store({});
  return shown;
}

int NotificationSchedule::DeliverDue(std::int64_t now, engine::Notifier& notifier) {
  std::optional<engine::FileLock> lock;
  if (!file_.empty()) lock.emplace(LockFile(file_));
  Contents contents = Load();
  std::vector<PlannedNotification> left;
  int shown = 0;
  for (auto& e : contents.entries) {
    // With entries at 100 and 200 and now at 150, the first is offered to the notifier and the
    // second stays. If Show returns no id, the entry also stays and is tried again on the next
    // call.
    if (e.at <= now) {
      if (const std::optional<std::uint32_t> id = notifier.Show({e.channel, e.title, e.text})) {
        ++shown;
        // An id of 0 counts as shown but is not recorded, so Clear will not hand it back for
        // closing.
        if (*id != 0) contents.shown.push_back(*id);
        continue;
      }
    }
    left.push_back(std::move(e));
  }
  contents.entries = std::move(left);
  // If nothing was shown the contents are unchanged, so frequent polling does not rewrite the
  // file.
  if (shown > 0) Store(contents);
  return shown;
}

}  // namespace triptych
