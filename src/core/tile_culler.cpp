// Covered tiles left undrawn.

#include "core/tile_culler.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace triptych {
namespace {

long Milli(float v) { return std::lround(static_cast<double>(v) * 1000.0); }

// What of a tile the culler switches: the body on the tile itself and the face and inner
// glow on its children (the outer glow reaches beyond the body and always draws).
void SetDrawn(engine::GameObject& tile, engine::SpriteRenderer& body, bool drawn) {
  if (body.enabled() != drawn) body.SetEnabled(drawn);
  for (engine::Transform* child : tile.transform().children()) {
    engine::GameObject& part = child->gameObject();
    if (part.name != "face" && part.name != "shineInside") continue;
    if (auto* r = part.GetComponent<engine::SpriteRenderer>();
        r != nullptr && r->enabled() != drawn)
      r->SetEnabled(drawn);
  }
}

}  // namespace

void TileCuller::LateUpdate() {
  members_.clear();
  int index = 0;
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& tile = child->gameObject();
    ++index;
    if (tile.name != "tile") continue;  // effects share the board's parent
    auto* body = tile.GetComponent<engine::SpriteRenderer>();
    if (body == nullptr || body->sprite == nullptr || !tile.activeInHierarchy()) continue;
    const engine::Transform& t = tile.transform();
    const engine::Vec2 at = t.position();
    const Footprint key{Milli(at.x),
                        Milli(at.y),
                        Milli(t.localScale.x),
                        Milli(t.localScale.y),
                        Milli(t.localRotation),
                        body->sprite};
    members_.push_back(Member{key, &tile, body, body->sortingOrder, index});
  }
  // Tiles of one footprint side by side, the one drawn last (on top) last of its run.
  std::sort(members_.begin(), members_.end(), [](const Member& a, const Member& b) {
    return std::tie(a.at, a.order, a.index) < std::tie(b.at, b.order, b.index);
  });
  hidden_ = 0;
  for (std::size_t first = 0; first < members_.size();) {
    std::size_t end = first + 1;
    while (end < members_.size() && members_[end].at == members_[first].at) ++end;
    const Member& top = members_[end - 1];
    const bool covers = top.body->color.a >= 1.f;  // a fading tile hides nothing
    for (std::size_t k = first; k < end; ++k) {
      const bool drawn = k == end - 1 || !covers;
      SetDrawn(*members_[k].tile, *members_[k].body, drawn);
      if (!drawn) ++hidden_;
    }
    first = end;
  }
}

}  // namespace triptych
