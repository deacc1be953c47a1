// SdlWindow: window, renderer and event translation.
#include "platform/backend/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/log.h"

namespace engine {
namespace {

Key Translate(SDL_Keycode k) {
  // Relies on the letters in Key being consecutive and in order, as SDL's are: SDLK_c is A + 2.
  // The digits and F keys below need the same.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Unknown;
  }
}

}  // namespace

// Needs SDL's video to be started already. Each failure logs a warning and returns null, and the
// half-built object's destructor releases whatever was created.
std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height, bool vsync) {
  // Without a display SDL quietly picks its offscreen driver: a "window" nobody can see.
  // Only someone who asked for such a driver by name gets it.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    log::Warning("cannot open a window: no display found");
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->window_ = SDL_CreateWindow("Triptych", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (w->window_ == nullptr) {
    log::Warning(std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags);
  if (w->renderer_ == nullptr) {
    log::Warning(std::string("no accelerated renderer, using software: ") + SDL_GetError());
    // The fallback asks for software rendering only, without vsync, so the caller cannot count on
    // Present to set the pace.
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (w->renderer_ == nullptr) {
    log::Warning(std::string("cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it has to be set before the device makes
  // any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // SDL now scales the canvas to fit the window, with bars where the shapes differ, and reports
  // mouse events in canvas coordinates. That is why PumpEvents passes positions on without
  // converting them.
  SDL_RenderSetLogicalSize(w->renderer_, w->canvas_.width, w->canvas_.height);
  w->device_ = std::make_unique<RenderDevice>(w->renderer_);
  return w;
}

void SdlWindow::SetCanvasSize(CanvasSize size) {
  // An unchanged size returns early, so repeated calls do not mark the window as damaged.
  if (size == canvas_) return;
  canvas_ = size;
  SDL_RenderSetLogicalSize(renderer_, canvas_.width, canvas_.height);
  damaged_ = true;
}

SdlWindow::~SdlWindow() {
  // The device draws through the renderer, so it goes first, then the renderer, then its window.
  // The null checks cover a window that Open gave up on halfway.
  device_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void SdlWindow::SetIcon(const std::string& pngPath) {
  SDL_Surface* icon = IMG_Load(pngPath.c_str());
  if (icon == nullptr) {
    log::Debug("no window icon at " + pngPath);
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  // SDL has copied the pixels into the icon by now, so the surface can be freed.
  SDL_FreeSurface(icon);
}

std::pair<int, int> SdlWindow::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void SdlWindow::Resize(int width, int height) {
  SDL_Rect bounds{0, 0, 0, 0};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // Keeps the window within the desktop's usable area. Each side is limited on its own: 1080 x
  // 1920 on a usable 1920 x 1040 becomes 1080 x 1040. If the area cannot be read, the requested
  // size is used.
  if (display >= 0 && SDL_GetDisplayUsableBounds(display, &bounds) == 0 && bounds.w > 0) {
    width = std::min(width, bounds.w);
    height = std::min(height, bounds.h);
  }
  SDL_SetWindowSize(window_, width, height);
  // Centred again, because a window that grows from its old position could reach past the screen
  // edge.
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  damaged_ = true;
}

void SdlWindow::PumpEvents(const WindowEvents& events) {
  SDL_Event e;
  // Callbacks are optional: an unset one is skipped and its event is dropped.
  auto call = [](const auto& f, auto... args) {
    if (f) f(args...);
  };
  // Empties the whole queue, so several events of one frame are delivered in the order they came.
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        call(events.quit);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          pointerHeld_ = true;
          call(events.pointerDown, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // A release is passed on only after a press was seen here, so a pointerUp never comes
        // without its pointerDown.
        if (e.button.button == SDL_BUTTON_LEFT && pointerHeld_) {
          pointerHeld_ = false;
          call(events.pointerUp, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        call(events.pointerMove, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_KEYDOWN:
        // Auto-repeat is filtered out, so a held key gives one press and, later, one release.
        if (e.key.repeat == 0) call(events.key, Translate(e.key.keysym.sym), true);
        break;
      case SDL_KEYUP:
        call(events.key, Translate(e.key.keysym.sym), false);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) call(events.focus, true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) call(events.focus, false);
        // Tracks two separate things: whether the window can be seen, and whether its picture must
        // be drawn again.
        switch (e.window.event) {
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED:
            visible_ = false;
            break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_EXPOSED:
            visible_ = true;
            // The old picture may be gone after hiding or covering, so a redraw is needed even if
            // the scene has not changed.
            damaged_ = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            damaged_ = true;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
}

void SdlWindow::WaitForEvents(double seconds) {
  // Cuts to whole milliseconds: 0.0167 s waits up to 16 ms, and anything under 1 ms returns at
  // once.
  int ms = static_cast<int>(seconds * 1000.0);
  // With a null event SDL leaves what arrived in the queue, so the next PumpEvents still receives
  // it.
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void SdlWindow::Present(const DrawList& list) {
  device_->Render(list);
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
