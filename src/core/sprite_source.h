#pragma once
// Where the pictures come from: the sprite library of the engine a scene belongs to;
// without one (bare headless tests) pictures stay empty and draw as plain shapes.

#include <string>

namespace engine {
class Engine;
class Scene;
struct Sprite;
}  // namespace engine

namespace triptych {

struct SpriteSource {
  static const engine::Sprite* Get(const engine::Engine& engine, const std::string& name);
  static const engine::Sprite* Get(const engine::Scene& scene, const std::string& name);
};

}  // namespace triptych
