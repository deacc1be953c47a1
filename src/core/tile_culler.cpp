// Covered tiles left undrawn.

#include "core/tile_culler.h"

#include <cmath>
#include <tuple>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace triptych {
namespace {

// Where and how a tile is drawn, to the thousandth of a world unit.
struct Footprint {
  long x, y, sx, sy, turn;
  const void* sprite;
  bool operator==(const Footprint&) const = default;
};

struct FootprintHash {
  std::size_t operator()(const Footprint& f) const {
    std::size_t h = std::hash<long>()(f.x);
    for (long v : {f.y, f.sx, f.sy, f.turn}) h = h * 1000003u ^ std::hash<long>()(v);
    return h ^ std::hash<const void*>()(f.sprite);
  }
};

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
  struct Member {
    engine::GameObject* tile;
    engine::SpriteRenderer* body;
    int order;
    int index;  // within one sorting order a later child draws on top
  };
  std::unordered_map<Footprint, std::vector<Member>, FootprintHash> groups;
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
    groups[key].push_back(Member{&tile, body, body->sortingOrder, index});
  }
  hidden_ = 0;
  for (auto& [key, members] : groups) {
    const Member* top = &members.front();
    for (const Member& m : members) {
      if (std::tie(m.order, m.index) > std::tie(top->order, top->index)) top = &m;
    }
    const bool covers = top->body->color.a >= 1.f;  // a fading tile hides nothing
    for (const Member& m : members) {
      const bool drawn = &m == top || !covers;
      SetDrawn(*m.tile, *m.body, drawn);
      if (!drawn) ++hidden_;
    }
  }
}

}  // namespace triptych
