#pragma once
// There is no store on a desktop: a review request is only noted in the log.

#include "platform/device/review_prompt.h"

namespace engine {

class DesktopReviewPrompt : public ReviewPrompt {
 public:
  void Request() override;
};

}  // namespace engine
