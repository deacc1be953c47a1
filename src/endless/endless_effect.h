#pragma once
// The vanish burst and the chime of an endless triple, each after a short delay of game
// time (they wait while the board is frozen).

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
}

namespace triptych {

class EndlessEffect : public engine::Component {
 public:
  // Size of a burst in world units (the tile pitch, set by the board).
  float effectSize = 1.0f;

  void CreateEffect(engine::Vec2 pos, float delay);
  // At the target's position at the moment the delay ends (nothing when it is gone).
  void CreateEffect(engine::GameObject& target, float delay);
  void PlayBubbleSound(float delay);

 private:
  engine::Task<> EffectAt(engine::Vec2 pos, float delay);
  engine::Task<> EffectOn(engine::Handle<engine::GameObject> target, float delay);
  engine::Task<> SoundAfter(float delay);
  void Spawn(engine::Vec2 pos);
};

}  // namespace triptych
