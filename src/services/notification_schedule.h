#pragma once
// The notifications planned for later, kept in a small JSON file of the data folder
// ("notifications.json") so that they outlive the game: the game shows them itself while
// it runs out of focus, `triptych notify` while it is closed. Whoever shows an entry
// removes it, under a lock shared by both, so each is shown once. Without a file (no data
// folder) the plan lives in memory only.
//
//   {"notifications": [{"channel": "Hearts", "title": "...", "text": "...",
//                       "at": 1798200000}]}      // "at": seconds since 1970, UTC

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Notifier;
}

namespace triptych {

struct PlannedNotification {
  std::string channel;
  std::string title;
  std::string text;
  std::int64_t at = 0;  // when it is due, seconds since 1970 UTC

  bool operator==(const PlannedNotification&) const = default;
};

class NotificationSchedule {
 public:
  static constexpr const char* kFileName = "notifications.json";

  // `file` empty: in memory only.
  explicit NotificationSchedule(std::filesystem::path file = {});
  const std::filesystem::path& file() const { return file_; }

  // What is planned; a broken file is reported in the log and counts as empty.
  std::vector<PlannedNotification> Read() const;
  void Add(const PlannedNotification& entry);
  void Clear();
  // Shows every entry due at `now` (at <= now) once and removes it; the others stay, and
  // so do due ones the notifier could not show. Returns how many were shown.
  int DeliverDue(std::int64_t now, engine::Notifier& notifier);

 private:
  std::vector<PlannedNotification> Load() const;
  bool Store(const std::vector<PlannedNotification>& entries);

  std::filesystem::path file_;
  std::vector<PlannedNotification> memory_;
};

}  // namespace triptych
