#pragma once
// A strip along the bottom of the screen that tells the player, in their language, that
// progress cannot be saved right now (a read-only or full data folder). It shows as soon as
// the settings store stops reaching its file and stays for the rest of the run; it never
// takes a tap.

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace triptych {

class UnsavedBanner : public engine::Component {
 public:
  engine::Handle<engine::GameObject> strip;

  void Update() override;
};

// The banner on its own canvas above every window; hidden while saving works.
void BuildUnsavedBanner(engine::Scene& scene);

}  // namespace triptych
