#pragma once
// Headless vibration: remembers every request, for tests.

#include <vector>

#include "platform/device/vibration.h"

namespace engine {

class RecordingVibration : public Vibration {
 public:
  void Vibrate(int milliseconds) override { requests.push_back(milliseconds); }
  std::vector<int> requests;
};

}  // namespace engine
