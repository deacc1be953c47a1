#pragma once
// One face in a style's preview: the face, and a lock over it until a painted picture
// has unlocked it.

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace triptych {

class CustomCard : public engine::Component {
 public:
  engine::Handle<engine::Image> image;
  engine::Handle<engine::GameObject> block;
  void Show(const std::string& sprite, bool locked);
};

}  // namespace triptych
