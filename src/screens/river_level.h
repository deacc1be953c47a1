#pragma once
// One node of the level path: a bud for a level ahead, a flower for a level passed, a
// shining flower for the current level, with the level's number over it. A node with a
// number below 1 (past the start of the path) is not drawn.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace triptych {

class RiverLevel : public engine::Component {
 public:
  enum class Look { Ahead, Current, Passed };

  static constexpr engine::Color AHEAD_COLOR{0.75f, 0.94f, 0.51f};
  static constexpr engine::Color AHEAD_OUTLINE{0.4f, 0.6f, 0.15f};
  static constexpr engine::Color CURRENT_COLOR{1.0f, 0.69f, 0.08f};
  static constexpr engine::Color PASSED_COLOR{0.96f, 0.52f, 0.85f};

  engine::Handle<engine::Text> levelNumberText;
  engine::Handle<engine::GameObject> budShadow;
  engine::Handle<engine::GameObject> shadow;
  engine::Handle<engine::GameObject> flower;
  engine::Handle<engine::GameObject> shine;
  engine::Handle<engine::GameObject> bud;
  engine::Handle<engine::GameObject> body;  // everything drawn; hidden below level 1
  int Level = 0;

  // Shows `level` in the look it has against the player's level `current`.
  void Init(int level, int current);
  Look look() const { return look_; }

 private:
  Look look_ = Look::Ahead;
};

}  // namespace triptych
