#pragma once
// How a UI image turns into draw commands: a sprite (simple, nine-sliced, aspect-kept) or a
// plain colour (optionally with rounded corners), partly shown by a horizontal, vertical or
// radial fill. Kept apart from the component so the shapes can be checked on their own.

#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right; Vertical: Bottom/Top; Radial: Top (clockwise from 12 o'clock).
enum class FillOrigin { Left, Right, Bottom, Top };

struct ImageShape {
  RectF rect;  // canvas pixels
  const Sprite* sprite = nullptr;
  Rgba8 color;
  float angle = 0;  // degrees clockwise (simple quads only)
  bool preserveAspect = false;
  float cornerRadius = 0;  // plain colour only
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  float fillAmount = 1;
};

void EmitImage(DrawList& list, const ImageShape& shape);
// The part of rect a horizontal or vertical fill leaves visible.
RectF FilledRect(const ImageShape& shape);
// Rect shrunk to the sprite's aspect, centred.
RectF AspectRect(RectF rect, float spriteWidth, float spriteHeight);

}  // namespace engine
