#pragma once
// Where a transform's rect lands on the canvas: UI objects are already in canvas pixels;
// world objects go through the camera. A placed rect is a centre, a size and an angle, so
// rotated and scaled objects draw as they are.

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/render/camera_math.h"
#include "platform/render/render_types.h"

namespace engine {

struct PlacedRect {
  Vec2 centre;      // canvas pixels
  Vec2 size;        // canvas pixels, negative when mirrored
  float angle = 0;  // degrees clockwise on screen

  RectF Dest() const { return RectF{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}; }
  // Axis-aligned bounds (exact without rotation).
  RectF Bounds() const;
};

struct RenderSpace {
  const CameraView* camera = nullptr;  // null: UI, canvas pixels

  bool IsWorld() const { return camera != nullptr; }
  float UnitsToPixels() const { return camera != nullptr ? camera->PixelsPerUnit() : 1.f; }
  Vec2 ToScreen(Vec2 p) const;
  // A local rectangle (in the transform's own units) placed on the canvas.
  PlacedRect Place(const Transform& t, Rect local) const;
  // The transform's own rect (size around its pivot).
  PlacedRect Place(const Transform& t) const { return Place(t, t.LocalRect()); }
};

}  // namespace engine
