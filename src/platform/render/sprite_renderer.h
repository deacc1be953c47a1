#pragma once
// A sprite in the world, drawn through the camera at `size` world units (its transform's
// scale applies on top). Higher sortingOrder draws later; ties go by hierarchy order.

#include <string>

#include "platform/render/graphic.h"
#include "platform/render/sprite.h"

namespace engine {

class SpriteRenderer : public Graphic {
 public:
  const Sprite* sprite = nullptr;  // null draws a plain rectangle in `color`
  bool flipX = false;
  bool flipY = false;
  Vec2 size{1, 1};

  SpriteRenderer() { raycastTarget = false; }
  void Draw(DrawList& list, const RenderSpace& space) override;
  bool HitTest(Vec2 screen, const RenderSpace& space) const override;
  Rect LocalRect() const;
  // The sprite "group/name" from the engine's sprite library (a placeholder when missing).
  void SetSprite(const std::string& name);
};

}  // namespace engine
