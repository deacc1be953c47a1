#pragma once
// Base of everything the renderer draws (sprites, images, texts): a colour tweens can fade,
// and whether the pointer can hit it. The renderer calls Draw with the space it lives in.

#include "platform/core/colorable.h"
#include "platform/core/component.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_space.h"

namespace engine {

class Graphic : public Component, public Colorable {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // World graphics only: higher draws later (ties by hierarchy order). UI draws in
  // hierarchy order.
  int sortingOrder = 0;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  virtual void Draw(DrawList& list, const RenderSpace& space) = 0;
  // Is the canvas point on this graphic? Default: inside the transform's rect.
  virtual bool HitTest(Vec2 screen, const RenderSpace& space) const;
};

Rgba8 ToRgba8(Color c);

}  // namespace engine
