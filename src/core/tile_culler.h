#pragma once
// Skips drawing the tiles nobody can see: a tile lying exactly under another one (the same
// place, size and turn, the upper one solid and drawn later) is covered by it all over, so
// its body and face are not drawn while that holds. Worked out from where the tiles are
// drawn every frame, so a tile that moves, falls in, shakes or is taken away shows at once.

#include <compare>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace triptych {

class TileCuller : public engine::Component {
 public:
  void LateUpdate() override;
  // Tiles left undrawn in the last frame.
  int hiddenCount() const { return hidden_; }

 private:
  // Where and how a tile is drawn, to the thousandth of a world unit.
  struct Footprint {
    long x, y, sx, sy, turn;
    const void* sprite;
    auto operator<=>(const Footprint&) const = default;
  };
  struct Member {
    Footprint at;
    engine::GameObject* tile;
    engine::SpriteRenderer* body;
    int order;
    int index;  // within one sorting order a later child draws on top
  };

  int hidden_ = 0;
  std::vector<Member> members_;  // kept between frames: no allocation a frame
};

}  // namespace triptych
