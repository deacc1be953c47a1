#pragma once
// Desktop forms: vibration and review prompt are noted in the log; the browser is started
// with xdg-open, the address passed as one argument (never through a shell).

#include <string>

#include "platform/device/browser.h"
#include "platform/device/review_prompt.h"
#include "platform/device/vibration.h"

namespace engine {

class DesktopVibration : public Vibration {
 public:
  void Vibrate(int milliseconds) override;
};

class SystemBrowser : public Browser {
 public:
  // Only http and https addresses are opened; anything else is refused with a warning.
  bool Open(const std::string& url) override;
  static bool Acceptable(const std::string& url);
};

class DesktopReviewPrompt : public ReviewPrompt {
 public:
  void Request() override;
};

}  // namespace engine
