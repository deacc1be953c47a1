// RenderSpace: transform rects to canvas pixels.
#include "platform/render/render_space.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectF PlacedRect::Bounds() const {
  float w = std::abs(size.x), h = std::abs(size.y);
  if (angle == 0) return RectF{centre.x - w / 2, centre.y - h / 2, w, h};
  float r = angle * 3.14159265f / 180.f;
  float c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
  float bw = w * c + h * s, bh = w * s + h * c;
  return RectF{centre.x - bw / 2, centre.y - bh / 2, bw, bh};
}

Vec2 RenderSpace::ToScreen(Vec2 p) const {
  if (camera == nullptr) return p;
  Vec2 out;
  camera->WorldToScreen(p.x, p.y, out.x, out.y);
  return out;
}

PlacedRect RenderSpace::Place(const Transform& t, Rect local) const {
  PlacedRect placed;
  placed.centre = ToScreen(t.TransformPoint(local.Center()));
  Vec2 scale = t.lossyScale();
  float k = UnitsToPixels();
  placed.size = Vec2{local.w * scale.x * k, local.h * scale.y * k};
  // Math rotation is counter-clockwise; in y-down pixels it shows clockwise, in the y-up
  // world it shows counter-clockwise, and SDL angles turn clockwise.
  placed.angle = camera != nullptr ? -t.rotation() : t.rotation();
  return placed;
}

}  // namespace engine
