#pragma once
// Headless browser: opens nothing, remembers every address, for tests.

#include <string>
#include <vector>

#include "platform/device/browser.h"

namespace engine {

class RecordingBrowser : public Browser {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace engine
