#pragma once
// Headless stand-ins for vibration, browser and review prompt: they do nothing but remember
// what they were asked, for tests.

#include <string>
#include <vector>

#include "platform/device/browser.h"
#include "platform/device/review_prompt.h"
#include "platform/device/vibration.h"

namespace engine {

class RecordingVibration : public Vibration {
 public:
  void Vibrate(int milliseconds) override { requests.push_back(milliseconds); }
  std::vector<int> requests;
};

class RecordingBrowser : public Browser {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class RecordingReviewPrompt : public ReviewPrompt {
 public:
  void Request() override { ++requests; }
  int requests = 0;
};

}  // namespace engine
