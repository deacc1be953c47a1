#pragma once
// The arithmetic of an orthographic camera on the 1080x1920 canvas. World: units, y up.
// Screen: canvas pixels, origin top-left, y down. Viewport: 0..1 over the canvas with
// (0,0) at the bottom-left and (1,1) at the top-right, so (0.5, 1.5) lies above the screen.

namespace engine {

struct CameraView {
  float orthographicSize = 5;  // half the visible height in world units
  float x = 0, y = 0;          // world position of the screen centre
  float width = 1080, height = 1920;

  float PixelsPerUnit() const { return orthographicSize > 0 ? height / (2 * orthographicSize) : 1; }
  void WorldToScreen(float wx, float wy, float& sx, float& sy) const {
    sx = width / 2 + (wx - x) * PixelsPerUnit();
    sy = height / 2 - (wy - y) * PixelsPerUnit();
  }
  void ScreenToWorld(float sx, float sy, float& wx, float& wy) const {
    wx = x + (sx - width / 2) / PixelsPerUnit();
    wy = y - (sy - height / 2) / PixelsPerUnit();
  }
  void ScreenToViewport(float sx, float sy, float& vx, float& vy) const {
    vx = sx / width;
    vy = 1 - sy / height;
  }
  void ViewportToScreen(float vx, float vy, float& sx, float& sy) const {
    sx = vx * width;
    sy = (1 - vy) * height;
  }
};

}  // namespace engine
