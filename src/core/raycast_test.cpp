// The collider probe of development builds.

#include "core/raycast_test.h"

#include <limits>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/box_collider.h"
#include "platform/input/input.h"
#include "platform/log.h"

namespace triptych {

// Finds the nearest box collider on a horizontal ray to the right and returns its object's name,
// which Update logs when Space is pressed. Cast scans every BoxCollider in the scene, builds its
// box from the offset and size times the world scale, and keeps the smallest distance. Rotation is
// not taken into account.
std::string RaycastTest::Cast() const {
  const engine::Vec2 origin = transform().position();
  std::string hit;
  float nearest = std::numeric_limits<float>::max();
  for (auto* collider : gameObject().scene().FindComponents<engine::BoxCollider>()) {
    const auto& t = collider->transform();
    const engine::Vec2 scale = t.lossyScale();
    const engine::Vec2 centre =
        t.position() + engine::Vec2{collider->offset.x * scale.x, collider->offset.y * scale.y};
    const float halfW = collider->size.x * scale.x / 2;
    const float halfH = collider->size.y * scale.y / 2;
    if (origin.y < centre.y - halfH || origin.y > centre.y + halfH) continue;
    // Touching edges count as hits, both here and in the vertical test above.
    if (centre.x + halfW < origin.x || centre.x - halfW > origin.x + DISTANCE) continue;
    // A box that already contains the origin gets distance 0 instead of a negative one; on equal
    // distances the collider found first stays.
    const float distance = std::max(0.0f, centre.x - halfW - origin.x);
    if (distance < nearest) {
      nearest = distance;
      hit = collider->gameObject().name;
    }
  }
  return hit;
}

void RaycastTest::Update() {
  auto* input = engine().service<engine::Input>();
  if (input == nullptr || !input->keyboard().WasPressed(engine::Key::Space)) return;
  const std::string hit = Cast();
  engine::log::Info(hit.empty() ? "raycast: nothing" : "raycast: " + hit);
}

}  // namespace triptych
