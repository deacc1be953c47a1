#pragma once
// Desktop notifications: a title and a text shown by the system at once. Planning them for
// later is the game's business (the schedule file); the system only shows and withdraws.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct Notification {
  std::string channel;  // the game's channel id ("Hearts", "DailyBonus")
  std::string title;
  std::string text;
};

class Notifier {
 public:
  virtual ~Notifier() = default;
  // A channel, as phones know them; a desktop keeps its name for the notifications it shows.
  virtual void RegisterChannel(const std::string& id, const std::string& name,
                               const std::string& description) = 0;
  // The system's id of the notification shown (0 when the system gives none), nothing when
  // nothing could be shown (no notification service).
  virtual std::optional<std::uint32_t> Show(const Notification& notification) = 0;
  // Withdraws what this process showed and the system still shows.
  virtual void CloseShown() = 0;
  // Withdraws the notification with the system's id `id`, whichever process showed it (one
  // already gone is no fault).
  virtual void Close(std::uint32_t id) = 0;
  // Whether a notification service answers.
  virtual bool Available() = 0;
};

}  // namespace engine
