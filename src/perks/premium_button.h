#pragma once
// The main screen's perk button: five stars, one per active perk. The daily coins fly out
// of it to the coin counter.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace triptych {

class PremiumButton : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> stars;

  void Start() override { UnlockStars(); }
  void UnlockStars();
};

}  // namespace triptych
