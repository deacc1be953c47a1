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
  bool Show(const Notification& notification) override {
    if (!available) return false;
    shown.push_back(notification);
    ++onScreen;
    return true;
  }
  void CloseShown() override {
    onScreen = 0;
    ++closes;
  }
  bool Available() override { return available; }

  bool available = true;
  std::vector<std::string> channels;
  std::vector<Notification> shown;
  int onScreen = 0;  // shown and not withdrawn yet
  int closes = 0;
};

}  // namespace engine
