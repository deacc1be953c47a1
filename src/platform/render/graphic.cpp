// Graphic: shared colour conversion and rect hit test.
#include "platform/render/graphic.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace engine {

// Converts colours to bytes, clamped and rounded (0.5 becomes 128), and hit-tests in the graphic's
// own space: with a camera the canvas point is first mapped to world units, without one it is used
// directly.
Rgba8 ToRgba8(Color c) {
  auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.f)); };
  return Rgba8{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

bool Graphic::HitTest(Vec2 screen, const RenderSpace& space) const {
  Vec2 p = screen;
  if (space.camera != nullptr) space.camera->ScreenToWorld(screen.x, screen.y, p.x, p.y);
  return transform().ContainsWorldPoint(p);
}

}  // namespace engine
