// SpriteRenderer: one world quad.
#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"

namespace engine {

// Draws one textured or plain rectangle in the world and tests points against it. LocalRect lays
// it around the transform's pivot, and both Draw and HitTest start from that, which keeps picture
// and hit area together. With size 2 by 1 and pivot 0.5, 0.5 it spans -1 to 1 across and -0.5 to
// 0.5 up.
Rect SpriteRenderer::LocalRect() const {
  Vec2 pivot = transform().pivot;
  return Rect{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

void SpriteRenderer::Draw(DrawList& list, const RenderSpace& space) {
  PlacedRect placed = space.Place(transform(), LocalRect());
  Rgba8 c = ToRgba8(color);
  if (sprite == nullptr) {
    list.AddQuad(nullptr, {}, placed.Dest(), c, placed.angle);
    return;
  }
  list.AddQuad(sprite->texture.get(), sprite->rect, placed.Dest(), c, placed.angle, flipX, flipY);
}

bool SpriteRenderer::HitTest(Vec2 screen, const RenderSpace& space) const {
  Vec2 w = screen;
  if (space.camera != nullptr) space.camera->ScreenToWorld(screen.x, screen.y, w.x, w.y);
  // In local space a plain bounds check is enough; the edges count as inside.
  Vec2 local = transform().InverseTransformPoint(w);
  Rect r = LocalRect();
  return local.x >= r.x && local.x <= r.x + r.w && local.y >= r.y && local.y <= r.y + r.h;
}

void SpriteRenderer::SetSprite(const std::string& name) {
  // Without a library service the current sprite is kept.
  if (auto* library = engine().service<SpriteLibrary>()) sprite = library->Get(name);
}

}  // namespace engine
