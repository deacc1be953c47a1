#pragma once
// When the window draws a frame. A frame equal to the one on screen is never drawn; one
// with any change a player follows (a drag, a tap, a window sliding in, a flight, a new
// number) is drawn at once; one that changes nothing but ambient decoration (rays turning,
// a glow pulsing) is drawn a few times a second only, so a screen at rest costs little
// while it still moves. For a moment after the player's input even ambient changes get
// every frame.

#include "platform/render/draw_list.h"

namespace engine {

class DrawPacer {
 public:
  // Ambient-only frames: at most this many a second while the player leaves the screen be.
  static constexpr double kAmbientRate = 15;
  // Full rate for ambient changes this long after the last input.
  static constexpr double kLivelySeconds = 1.0;

  // The player pressed, moved, released or typed at `now` (seconds).
  void Input(double now) { lastInput_ = now; }
  // Whether a frame that differs from the one on screen by `change` is drawn at `now`;
  // true also records it as drawn.
  bool ShouldDraw(FrameChange change, double now);

 private:
  double lastDrawn_ = -1e9;
  double lastInput_ = -1e9;
};

}  // namespace engine
