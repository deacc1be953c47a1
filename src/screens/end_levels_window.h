#pragma once
// The window shown when no level file exists for the level number: it says new levels are
// on their way, and its button only closes it.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
}

namespace triptych {

class EndLevelsWindow : public engine::Component {
 public:
  engine::Handle<engine::GameObject> window;
  engine::Handle<engine::GameObject> main;

  void Open();
  void Close();

 private:
  engine::Task<> HideLater();
};

}  // namespace triptych
