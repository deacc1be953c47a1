// Image: transform rect -> image shape.
#include "platform/ui/image.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"

namespace engine {

// Turns the transform's placed rect and the image's settings into an ImageShape and hands it to
// EmitImage. The corner radius follows the smaller axis scale: radius 24 at scale (0.5, 1) and 2
// pixels per unit stays 24.
void Image::Draw(DrawList& list, const RenderSpace& space) {
  PlacedRect placed = space.Place(transform());
  ImageShape shape;
  shape.rect = placed.Dest();
  shape.sprite = sprite;
  shape.color = ToRgba8(color);
  shape.angle = placed.angle;
  shape.preserveAspect = preserveAspect;
  Vec2 scale = transform().lossyScale();
  shape.cornerRadius =
      cornerRadius * (scale.x < scale.y ? scale.x : scale.y) * space.UnitsToPixels();
  shape.fillMethod = fillMethod;
  shape.fillOrigin = fillOrigin;
  shape.fillClockwise = fillClockwise;
  shape.fillAmount = fillAmount;
  // Mirrored images draw their rect upright; fills and slices do not mirror.
  if (shape.rect.w < 0 && fillMethod != FillMethod::None) {
    // The left edge moves before the width changes sign: x 100 with width -40 becomes x 60 with
    // width 40, covering the same span.
    shape.rect.x += shape.rect.w;
    shape.rect.w = -shape.rect.w;
  }
  EmitImage(list, shape);
}

void Image::SetNativeSize() {
  if (sprite != nullptr) transform().size = Vec2{sprite->width(), sprite->height()};
}

void Image::SetSprite(const std::string& name) {
  // Without a SpriteLibrary service the current sprite stays.
  if (auto* library = engine().service<SpriteLibrary>()) sprite = library->Get(name);
}

}  // namespace engine
