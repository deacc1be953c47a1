#pragma once
// The next-picture preview: the next unfinished picture of the row, uncoloured, with a
// button that leads to its category in the gallery.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace triptych {

class Draw;

class NextDraw : public engine::Component {
 public:
  engine::Handle<engine::GameObject> window;
  engine::Handle<engine::Image> mainImage;
  Draw* draw = nullptr;

  void Open(Draw* owner, const std::string& sprite);
  void Close();
  void ToNext();
};

}  // namespace triptych
