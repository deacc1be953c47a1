#pragma once
// The gallery's header: on the first showing after the scene loads, and every fifth one
// after, the easel hops in before the title fades in; otherwise the title just fades in.

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace triptych {

class GalleryHeader : public engine::Component {
 public:
  static constexpr float INTRO_TIME = 1.333f;  // the title waits this long in an intro
  static constexpr float FADE_TIME = 0.3f;

  engine::Handle<engine::GameObject> animation;  // what plays the intro
  engine::Handle<engine::Text> text;
  int shown = 0;  // showings since the scene loaded

  void OnEnable() override;
  void OnDisable() override;
  bool intro() const { return intro_; }

 private:
  void Still();
  bool intro_ = false;
};

}  // namespace triptych
