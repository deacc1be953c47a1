#pragma once
// The world camera: orthographic, centred on its object's position, showing
// 2 * orthographicSize world units from top to bottom of its engine's canvas. Screen
// points are canvas pixels (y down); viewport points run 0..1 with y up.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/camera_math.h"

namespace engine {

class SceneManager;

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::Hex(0x2D2A3E);

  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToViewportPoint(Vec2 world) const;
  Vec2 ViewportToWorldPoint(Vec2 viewport) const;
  Vec2 ScreenToViewportPoint(Vec2 screen) const;
  Vec2 ViewportToScreenPoint(Vec2 viewport) const;
  CameraView View() const;

  // The canvas this camera draws on, in pixels (its engine's canvas size).
  float ScreenWidth() const;
  float ScreenHeight() const;
  // The first live camera of the active scene, else of the objects that survive loads.
  static Camera* Main(SceneManager& scenes);
};

}  // namespace engine
