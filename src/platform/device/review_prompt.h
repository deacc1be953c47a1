#pragma once
// The store's "rate this game" prompt. There is no store here: the desktop form logs it.

namespace engine {

class ReviewPrompt {
 public:
  virtual ~ReviewPrompt() = default;
  virtual void Request() = 0;
};

}  // namespace engine
