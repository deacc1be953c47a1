// One node of the level path.

#include "screens/river_level.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace triptych {

// Can be called again on the same node: each part is switched on or off from the new look, so
// nothing of the old look stays. Parts without an object are skipped.
void RiverLevel::Init(int level, int current) {
  Level = level;
  // With `current` 10, level 12 is Ahead, 10 is Current and 9 is Passed. A level below 1 gets a
  // look too, but its body is hidden.
  look_ = level > current ? Look::Ahead : level == current ? Look::Current : Look::Passed;
  auto show = [](const engine::Handle<engine::GameObject>& g, bool on) {
    if (auto* o = g.get()) o->SetActive(on);
  };
  show(body, level >= 1);
  show(bud, look_ == Look::Ahead);
  show(budShadow, look_ == Look::Ahead);
  show(shadow, look_ != Look::Ahead);
  show(flower, look_ != Look::Ahead);
  show(shine, look_ == Look::Current);
  if (auto* t = levelNumberText.get()) {
    t->text = std::to_string(level);
    switch (look_) {
      case Look::Ahead:
        t->color = AHEAD_COLOR;
        t->outlineColor = AHEAD_OUTLINE;
        break;
      case Look::Current:
        t->color = CURRENT_COLOR;
        t->outlineColor = engine::Color::White();
        break;
      case Look::Passed:
        t->color = PASSED_COLOR;
        t->outlineColor = engine::Color::White();
        break;
    }
  }
}

}  // namespace triptych
