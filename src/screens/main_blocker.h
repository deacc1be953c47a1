#pragma once
// One full-screen input blocker for the main scene: shown while the tiles of a level fly
// in, hidden when tile input is enabled.

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace triptych {

class MainBlocker : public engine::Component {
 public:
  static inline MainBlocker* instance = nullptr;

  engine::Handle<engine::GameObject> blocker;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // Both do nothing while no blocker exists.
  static void Block();
  static void Unlock();
  static bool Blocking();
};

}  // namespace triptych
