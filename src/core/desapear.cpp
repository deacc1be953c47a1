// Vanish burst of a tile.

#include "core/desapear.h"

#include "core/sprite_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/tween_runner.h"
#include "platform/render/sprite_renderer.h"

namespace triptych {

// Shows a glow sprite that swells and fades where a tile vanished, then destroys its own object.
// Spawn builds the object, Start launches the two tweens, and Update counts game time until
// LIFETIME.
Desapear& Desapear::Spawn(engine::Scene& scene, engine::Transform* parent, Vec3 at, float size) {
  engine::GameObject& object = scene.CreateObject("desapear", parent);
  object.transform().SetPosition({at.x, at.y});
  object.transform().localScale = {size, size};
  auto& glow = object.AddComponent<engine::SpriteRenderer>();
  glow.sprite = SpriteSource::Get(scene, "tiles/glow");
  glow.color = engine::Color::Hex(0xFFD36E);
  glow.sortingOrder = 1100;
  // Added last, so the scale and the renderer that Start reads are already in place.
  return object.AddComponent<Desapear>();
}

void Desapear::Start() {
  auto& tweens = engine().tweens();
  const engine::Vec2 s = transform().localScale;
  // The growth is relative to the spawned size: 0.5 ends at 0.8.
  tweens.Scale(transform(), {s.x * 1.6f, s.y * 1.6f}, 0.35f).SetEase(engine::Ease::OutCirc);
  if (auto* glow = gameObject().GetComponent<engine::SpriteRenderer>()) {
    // The fade ends at 0.45 s, well before the object goes at 1 s.
    tweens.Fade(*glow, 0, 0.35f).SetDelay(0.1f);
  }
}

void Desapear::Update() {
  age_ += time().deltaTime();
  if (age_ >= LIFETIME) gameObject().Destroy();
}

}  // namespace triptych
