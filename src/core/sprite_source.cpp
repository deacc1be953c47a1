// Sprite lookup for the board's views.

#include "core/sprite_source.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_library.h"

namespace triptych {

// Looks a sprite up by name in the engine's sprite library, and gives null for an empty name or
// when there is no library, so callers must accept null.
const engine::Sprite* SpriteSource::Get(const engine::Engine& engine, const std::string& name) {
  if (name.empty()) return nullptr;
  auto* library = engine.service<engine::SpriteLibrary>();
  return library != nullptr ? library->Get(name) : nullptr;
}

const engine::Sprite* SpriteSource::Get(const engine::Scene& scene, const std::string& name) {
  return Get(scene.engine(), name);
}

}  // namespace triptych
