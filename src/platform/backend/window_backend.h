#pragma once
// The desktop window: "Triptych", 540x960, resizable, letterboxing the engine's canvas,
// vsync, the wall clock; mouse and touch as the pointer, focus changes sent to the game.
// A frame equal to the one on screen is not drawn again, nor any while the window is
// hidden or minimised, and one that only moves ambient decoration is drawn at a low
// cadence (DrawPacer); such frames (and a driver that does not wait for the display)
// sleep until the next frame is due or an event arrives, so a still screen costs nothing
// and a screen at rest little.

#include <memory>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/draw_pacer.h"
#include "platform/backend/frame_cost_overlay.h"
#include "platform/backend/sdl_session.h"
#include "platform/backend/sdl_window.h"
#include "platform/render/draw_list.h"

namespace engine {

class WindowBackend : public Backend {
 public:
  // ok() is false when no window could be opened.
  explicit WindowBackend(std::string assetsDir);
  bool ok() const { return window_ != nullptr; }
  std::unique_ptr<Engine> CreateEngine() override;
  long Run(Engine& engine, const RunLimits& limits) override;
  bool headless() const override { return false; }
  void ShowFrameCost(bool on) override { showCost_ = on; }
  std::pair<int, int> WindowSize() const override { return window_->Size(); }
  void SetWindowSize(int width, int height) override { window_->Resize(width, height); }

 private:
  SdlSession session_;
  std::string assetsDir_;
  void DrawFrame(Engine& engine);
  void ReportCost(double now);

  std::unique_ptr<SdlWindow> window_;
  DrawList onScreen_;
  bool drawn_ = false;  // the last frame was drawn (and presented)
  DrawPacer pacer_;
  bool showCost_ = false;
  double costSince_ = 0;  // start of the period the frame cost log sums up
  double costSeconds_ = 0;
  long costFrames_ = 0, costDrawn_ = 0;
  int firstDrawnScene_ = -1;  // the scene of the last "first drawn" report
  int lastFrameScene_ = -1;   // the active scene of the last frame
  FrameCostOverlay overlay_;
  DrawList withCost_;  // the frame with the overlay on top (--dev)
};

}  // namespace engine
