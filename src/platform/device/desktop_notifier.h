#pragma once
// Notifications through the freedesktop notification service, by libnotify. The library is
// loaded when first needed: without it, or without a service on the session bus, every call
// does nothing and the log says so once.

#include <map>
#include <memory>
#include <string>

#include "platform/device/notifier.h"

namespace engine {

class DesktopNotifier : public Notifier {
 public:
  // `iconPath`: a picture shown with every notification ("" for none).
  explicit DesktopNotifier(std::string appName, std::string iconPath = "");
  ~DesktopNotifier() override;
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  void RegisterChannel(const std::string& id, const std::string& name,
                       const std::string& description) override;
  std::optional<std::uint32_t> Show(const Notification& notification) override;
  void CloseShown() override;
  void Close(std::uint32_t id) override;
  bool Available() override;

 private:
  struct Library;
  bool Load();

  std::string appName_;
  std::string iconPath_;
  std::unique_ptr<Library> lib_;
  std::map<std::string, std::string> channelNames_;
  bool tried_ = false;
  bool usable_ = false;
};

}  // namespace engine
