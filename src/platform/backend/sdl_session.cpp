// SdlSession: SDL_Init and SDL_Quit around a run.
#include "platform/backend/sdl_session.h"

#include <SDL.h>
#include <malloc.h>

#include <string>

#include "platform/log.h"

namespace engine {

SdlSession::SdlSession(bool headless) {
  if (headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ok_ = SDL_Init(0) == 0;
  } else {
    // Decoded images and texture pages (held in system memory by a software GL) are big,
    // short-lived blocks: always mapped on their own, so that each goes back to the system
    // when freed, rather than the allocator raising its threshold after the first one and
    // keeping the later ones in a heap that seldom shrinks.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  }
  if (!ok_) log::Warning(std::string("SDL did not start: ") + SDL_GetError());
}

SdlSession::~SdlSession() { SDL_Quit(); }

}  // namespace engine
