#pragma once
// The point of one part: tapping it selects the part for painting. Only the selected
// point shows its big marker.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace triptych {

class PaintWithShapes;

class NewPointBlue : public engine::Component {
 public:
  engine::Handle<engine::GameObject> big;    // the selection marker
  engine::Handle<engine::GameObject> shape;  // the part's cover
  PaintWithShapes* main = nullptr;
  int index = 0;  // position in the picture's points
  bool blocked = false;

  static inline engine::Event<> clicked;
  static inline engine::Event<NewPointBlue*> SelectEvent;

  void Block() { blocked = true; }
  void Unblock() { blocked = false; }
  // A tap: select this part unless blocked.
  void CheckThis();
  void UncheckThis();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Connection listening_;
};

}  // namespace triptych
