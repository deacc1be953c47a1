// Sprite lookup for the board's views.

#include "core/sprite_source.h"

#include "platform/core/engine.h"
#include "platform/render/sprite_library.h"

namespace triptych {

const engine::Sprite* SpriteSource::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  engine::Engine* current = engine::Engine::Current();
  if (current == nullptr) return nullptr;
  auto* library = current->service<engine::SpriteLibrary>();
  return library != nullptr ? library->Get(name) : nullptr;
}

}  // namespace triptych
