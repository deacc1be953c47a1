// Camera: world <-> screen <-> viewport.
#include "platform/render/camera.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"

namespace engine {

// Builds a CameraView afresh for each conversion from the transform, orthographicSize and the
// engine's canvas size, so a moved camera takes effect at the next call with nothing to refresh.
// Screen pixels are the meeting point: the conversions between world and viewport chain two others
// through them.
float Camera::ScreenWidth() const { return static_cast<float>(engine().canvasSize().width); }
float Camera::ScreenHeight() const { return static_cast<float>(engine().canvasSize().height); }

CameraView Camera::View() const {
  Vec2 p = transform().position();
  return CameraView{orthographicSize, p.x, p.y, ScreenWidth(), ScreenHeight()};
}

Vec2 Camera::WorldToScreenPoint(Vec2 w) const {
  // On a 1080x1920 canvas with size 5 a unit is 1920 / 10 = 192 pixels, so with the camera at the
  // origin world (1, 1) lands at screen (732, 768).
  Vec2 s;
  View().WorldToScreen(w.x, w.y, s.x, s.y);
  return s;
}

Vec2 Camera::ScreenToWorldPoint(Vec2 s) const {
  Vec2 w;
  View().ScreenToWorld(s.x, s.y, w.x, w.y);
  return w;
}

Vec2 Camera::ScreenToViewportPoint(Vec2 s) const {
  Vec2 v;
  View().ScreenToViewport(s.x, s.y, v.x, v.y);
  return v;
}

Vec2 Camera::ViewportToScreenPoint(Vec2 v) const {
  Vec2 s;
  View().ViewportToScreen(v.x, v.y, s.x, s.y);
  return s;
}

Vec2 Camera::WorldToViewportPoint(Vec2 w) const {
  return ScreenToViewportPoint(WorldToScreenPoint(w));
}

Vec2 Camera::ViewportToWorldPoint(Vec2 v) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(v));
}

Camera* Camera::Main(SceneManager& scenes) {
  for (Camera* c : scenes.activeScene().FindComponents<Camera>()) {
    if (c->isActiveAndEnabled()) return c;
  }
  for (Camera* c : scenes.persistentScene().FindComponents<Camera>()) {
    if (c->isActiveAndEnabled()) return c;
  }
  // Neither scene has an active, enabled camera, so callers must handle null.
  return nullptr;
}

}  // namespace engine
