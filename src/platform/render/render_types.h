#pragma once
// Plain value types shared by the draw list and the devices that execute it: rectangles in
// canvas pixels, 8-bit colours and triangle vertices.

#include <cstdint>

#include "platform/core/canvas_size.h"

namespace engine {

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool Empty() const { return w <= 0 || h <= 0; }
  RectF Intersect(const RectF& o) const;
};

inline RectF RectF::Intersect(const RectF& o) const {
  float l = x > o.x ? x : o.x;
  float t = y > o.y ? y : o.y;
  float r = (x + w) < (o.x + o.w) ? (x + w) : (o.x + o.w);
  float b = (y + h) < (o.y + o.h) ? (y + h) : (o.y + o.h);
  return RectF{l, t, r > l ? r - l : 0, b > t ? b - t : 0};
}

struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Rgba8&) const = default;
};

struct Vertex {
  float x = 0, y = 0;  // canvas pixels
  Rgba8 color;
  float u = 0, v = 0;  // normalised texture coordinates
};

// The default canvas (portrait phone); a game hands the engine its own (CanvasSize).
inline constexpr int kCanvasWidth = CanvasSize{}.width;
inline constexpr int kCanvasHeight = CanvasSize{}.height;

}  // namespace engine
