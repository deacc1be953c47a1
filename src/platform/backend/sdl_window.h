#pragma once
// The SDL window: creates it with an accelerated renderer letterboxing the canvas (the
// default one until the engine's is handed over),
// and turns SDL's events into plain callbacks (pointer in canvas pixels, keys, focus, quit).
// Touch arrives as SDL's synthesised mouse events, so mouse and finger are one pointer.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/canvas_size.h"
#include "platform/input/keyboard.h"
#include "platform/render/render_device.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct WindowEvents {
  std::function<void(float x, float y)> pointerDown;
  std::function<void(float x, float y)> pointerMove;
  std::function<void(float x, float y)> pointerUp;
  std::function<void(Key key, bool down)> key;
  std::function<void(bool focused)> focus;
  std::function<void()> quit;
};

class SdlWindow {
 public:
  // Null, with a warning, when no window can be opened (no display).
  static std::unique_ptr<SdlWindow> Open(int width = 540, int height = 960, bool vsync = true);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The icon the desktop shows for the window (title bar, task switcher); a file that is
  // missing or unreadable leaves the desktop's default.
  void SetIcon(const std::string& pngPath);
  // The canvas the window letterboxes and maps the pointer into; a change marks the window
  // for a full redraw.
  void SetCanvasSize(CanvasSize size);
  void PumpEvents(const WindowEvents& events);
  std::pair<int, int> Size() const;
  // A new size, kept on the screen and centred on it.
  void Resize(int width, int height);
  void Present(const DrawList& list);
  // Sleeps until an event arrives or the time is up (events stay queued for the pump).
  void WaitForEvents(double seconds);
  // False while the window is hidden or minimised: nobody sees a frame drawn then.
  bool visible() const { return visible_; }
  // True once after the window's content was lost or resized and must be drawn anew.
  bool TakeDamage() {
    bool d = damaged_;
    damaged_ = false;
    return d;
  }
  RenderDevice& device() { return *device_; }

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<RenderDevice> device_;
  CanvasSize canvas_;
  bool pointerHeld_ = false;
  bool visible_ = true;
  bool damaged_ = true;
};

}  // namespace engine
