#pragma once
// Skips drawing the tiles nobody can see: a tile lying exactly under another one (the same
// place, size and turn, the upper one solid and drawn later) is covered by it all over, so
// its body and face are not drawn while that holds. Worked out from where the tiles are
// drawn every frame, so a tile that moves, falls in, shakes or is taken away shows at once.

#include <vector>

#include "platform/core/component.h"

namespace engine {
class SpriteRenderer;
}

namespace triptych {

class TileCuller : public engine::Component {
 public:
  void LateUpdate() override;
  // Tiles left undrawn in the last frame.
  int hiddenCount() const { return hidden_; }

 private:
  int hidden_ = 0;
};

}  // namespace triptych
