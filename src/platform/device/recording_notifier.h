#pragma once
// Headless notifications: shows nothing, remembers every notification, for tests.

#include <vector>

#include "platform/device/notifier.h"

namespace engine {

class RecordingNotifier : public Notifier {
 public:
  void RegisterChannel(const std::string& id, const std::string&, const std::string&) override {
    channels.push_back(id);
  }
  std::optional<std::uint32_t> Show(const Notification& notification) override {
    if (!available) return std::nullopt;
    shown.push_back(notification);
    ++onScreen;
    return firstId + static_cast<std::uint32_t>(shown.size()) - 1;
  }
  void CloseShown() override {
    onScreen = 0;
    ++closes;
  }
  void Close(std::uint32_t id) override { closed.push_back(id); }
  bool Available() override { return available; }

  bool available = true;
  std::vector<std::string> channels;
  std::vector<Notification> shown;
  int onScreen = 0;  // shown and not withdrawn yet
  int closes = 0;
  std::uint32_t firstId = 1;          // the id of the first notification shown
  std::vector<std::uint32_t> closed;  // the ids withdrawn one by one, in order
};

}  // namespace engine
