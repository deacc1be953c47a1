// DrawPacer: full rate for real changes, a low cadence for ambient ones.
#include "platform/backend/draw_pacer.h"

namespace engine {

bool DrawPacer::ShouldDraw(FrameChange change, double now) {
  if (change == FrameChange::None) return false;
  if (change == FrameChange::AmbientOnly && now - lastInput_ >= kLivelySeconds) {
    // The loop steps about every 1/60 s; a quarter step of slack keeps a steady cadence of
    // every fourth step rather than every fifth when a step comes a little early.
    constexpr double kSlack = 0.25 / 60.0;
    if (now - lastDrawn_ < 1.0 / kAmbientRate - kSlack) return false;
  }
  lastDrawn_ = now;
  return true;
}

}  // namespace engine
