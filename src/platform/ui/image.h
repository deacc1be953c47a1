#pragma once
// A UI image: a sprite (nine-sliced when it has borders) or a plain colour, optionally with
// rounded corners, partly shown by fillAmount along a horizontal, vertical or radial fill.

#include <string>

#include "platform/core/fillable.h"
#include "platform/render/graphic.h"
#include "platform/render/image_geometry.h"
#include "platform/render/sprite.h"

namespace engine {

class Image : public Graphic, public Fillable {
 public:
  const Sprite* sprite = nullptr;  // null: a plain colour
  bool preserveAspect = false;
  float cornerRadius = 0;  // plain colour only, pixels
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  float fillAmount = 1;

  float GetFill() const override { return fillAmount; }
  void SetFill(float fill) override { fillAmount = Clamp01(fill); }

  void Draw(DrawList& list, const RenderSpace& space) override;
  // Sets the transform's size to the sprite's pixel size.
  void SetNativeSize();
  // The sprite "group/name" from the engine's sprite library (a placeholder when missing).
  void SetSprite(const std::string& name);
};

}  // namespace engine
