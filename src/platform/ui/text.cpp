// Text: cached rasterising and alignment in the rect.
#include "platform/ui/text.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace engine {
namespace {

HorizontalAlign Horizontal(TextAlignment a) {
  switch (static_cast<int>(a) % 3) {
    case 0:
      return HorizontalAlign::Left;
    case 1:
      return HorizontalAlign::Center;
    default:
      return HorizontalAlign::Right;
  }
}

int VerticalIndex(TextAlignment a) { return static_cast<int>(a) / 3; }  // 0 top .. 2 bottom

}  // namespace

TextRequest Text::Request(float pixelScale) const {
  TextRequest r;
  r.text = text;
  r.fontSize = fontSize * pixelScale;
  Color opaque = color.WithAlpha(1);
  r.color = ToRgba8(opaque);
  r.bold = bold;
  r.richText = richText;
  r.outlineColor = ToRgba8(outlineColor);
  r.outlineWidth = outlineWidth * pixelScale;
  r.align = Horizontal(alignment);
  r.wrapWidth = wrap ? std::abs(transform().size.x) * pixelScale : 0;
  return r;
}

void Text::Refresh(float pixelScale) {
  TextRequest r = Request(pixelScale);
  std::string key = r.Key();
  if (key == key_ && (texture_ || text.empty())) return;
  key_ = std::move(key);
  texture_ = TextRasterizer::Shared().Rasterize(r);
}

void Text::Draw(DrawList& list, const RenderSpace& space) {
  if (text.empty() || color.a <= 0) return;
  // UI text rasterises at its own pixel size and scales with its transform (press
  // feedback, windows scaling in); world text is sized in world units.
  float pixelScale = space.UnitsToPixels();
  Refresh(pixelScale);
  if (!texture_) return;
  const Transform& t = transform();
  Rect rect = t.LocalRect();
  float w = float(texture_->width()) / pixelScale;
  float h = float(texture_->height()) / pixelScale;
  float outline = outlineWidth;
  float x = rect.x;
  switch (Horizontal(alignment)) {
    case HorizontalAlign::Left:
      x = rect.x - outline;
      break;
    case HorizontalAlign::Center:
      x = rect.x + (rect.w - w) / 2;
      break;
    case HorizontalAlign::Right:
      x = rect.x + rect.w - w + outline;
      break;
  }
  if (wrap && rect.w > 0) x = rect.x + (rect.w - w) / 2;  // the texture spans the rect
  float y = rect.y;
  bool world = space.IsWorld();
  int v = VerticalIndex(alignment);
  // In the world y grows upwards, so "upper" is the rect's far edge.
  float topY = world ? rect.y + rect.h - h : rect.y;
  float bottomY = world ? rect.y : rect.y + rect.h - h;
  if (v == 0) y = topY;
  if (v == 1) y = rect.y + (rect.h - h) / 2;
  if (v == 2) y = bottomY;
  PlacedRect placed = space.Place(t, Rect{x, y, w, h});
  Rgba8 tint{255, 255, 255, ToRgba8(color).a};
  list.AddQuad(texture_.get(), RectF{0, 0, float(texture_->width()), float(texture_->height())},
               placed.Dest(), tint, placed.angle);
}

Vec2 Text::PreferredSize() {
  Refresh(1);
  if (!texture_) return {};
  return Vec2{float(texture_->width()), float(texture_->height())};
}

}  // namespace engine
