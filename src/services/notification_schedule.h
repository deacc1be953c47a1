#pragma once
// The notifications planned for later, kept in a small JSON file of the data folder
// ("notifications.json") so that they outlive the game: the game shows them itself while
// it runs out of focus, `triptych notify` while it is closed. Whoever shows an entry
// removes it, under a lock shared by both, so each is shown once, and notes the system's id
// of what it showed, so that the game withdraws it when the player is back. Without a file
// (no data folder) the plan lives in memory only.
//
//   {"notifications": [{"channel": "Hearts", "title": "...", "text": "...",
//                       "at": 1798200000}],      // "at": seconds since 1970, UTC
//    "shown": [17, 18]}                          // the system's ids, still to withdraw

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
  // Forgets the plan and the ids of what was shown; returns those ids, for withdrawing.
  std::vector<std::uint32_t> Clear();
  // Shows every entry due at `now` (at <= now) once and removes it, noting the id the
  // notifier gave; the others stay, and so do due ones the notifier could not show.
  // Returns how many were shown.
  int DeliverDue(std::int64_t now, engine::Notifier& notifier);
  // The ids of what was shown and not withdrawn yet, oldest first.
  std::vector<std::uint32_t> ShownIds() const;

 private:
  struct Contents {
    std::vector<PlannedNotification> entries;
    std::vector<std::uint32_t> shown;
  };
  Contents Load() const;
  bool Store(const Contents& contents);

  std::filesystem::path file_;
  Contents memory_;
};

}  // namespace triptych
