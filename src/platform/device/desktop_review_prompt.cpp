// DesktopReviewPrompt: an info line per request.
#include "platform/device/desktop_review_prompt.h"

#include "platform/log.h"

namespace engine {

void DesktopReviewPrompt::Request() { log::Info("review prompt requested"); }

}  // namespace engine
