#pragma once
// The system browser, started with xdg-open; the address is passed as one argument, never
// through a shell, and only http and https addresses are opened.

#include <string>

#include "platform/device/browser.h"

namespace engine {

class SystemBrowser : public Browser {
 public:
  // Anything but an http(s) address is refused with a warning.
  bool Open(const std::string& url) override;
  static bool Acceptable(const std::string& url);
};

}  // namespace engine
