#pragma once
// Where the board's pictures come from: the running engine's sprite library when there is
// one; without it (bare headless tests) pictures stay empty and draw as plain shapes.

#include <string>

namespace engine {
struct Sprite;
}

namespace triptych {

struct SpriteSource {
  static const engine::Sprite* Get(const std::string& name);
};

}  // namespace triptych
