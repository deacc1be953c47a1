#pragma once
// Headless review prompt: counts the requests, for tests.

#include "platform/device/review_prompt.h"

namespace engine {

class RecordingReviewPrompt : public ReviewPrompt {
 public:
  void Request() override { ++requests; }
  int requests = 0;
};

}  // namespace engine
