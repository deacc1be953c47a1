#pragma once
// A sprite: a rectangle of an atlas texture, addressed "group/name". A border (in texture
// pixels) makes it nine-sliced when drawn larger than it is.

#include <memory>
#include <string>

#include "platform/render/render_types.h"
#include "platform/render/texture.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  RectF rect;  // texture pixels
  float borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;
  bool placeholder = false;  // drawn in magenta because the real one is missing

  float width() const { return rect.w; }
  float height() const { return rect.h; }
  bool Sliced() const {
    return borderLeft > 0 || borderTop > 0 || borderRight > 0 || borderBottom > 0;
  }
};

}  // namespace engine
