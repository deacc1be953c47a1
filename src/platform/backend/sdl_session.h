#pragma once
// SDL started for one run: the window's subsystems, or none at all (dummy video and audio
// drivers) when headless.

namespace engine {

// SDL_Init for the subsystems a run needs, SDL_Quit at the end of the scope.
class SdlSession {
 public:
  explicit SdlSession(bool headless);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

}  // namespace engine
