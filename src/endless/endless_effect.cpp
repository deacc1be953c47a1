// Vanish effects of the endless board.

#include "endless/endless_effect.h"

#include "core/desapear.h"
#include "platform/core/game_object.h"
#include "services/music.h"

namespace triptych {

// A call while this component is inactive or disabled is dropped, not kept for later.
void EndlessEffect::CreateEffect(engine::Vec2 pos, float delay) {
  if (isActiveAndEnabled()) StartRoutine(EffectAt(pos, delay));
}

// The wait holds a handle rather than the reference, because the target may be destroyed before
// the delay is over; EffectOn looks it up again afterwards.
void EndlessEffect::CreateEffect(engine::GameObject& target, float delay) {
  if (isActiveAndEnabled()) StartRoutine(EffectOn(target.handle(), delay));
}

void EndlessEffect::PlayBubbleSound(float delay) {
  if (isActiveAndEnabled()) StartRoutine(SoundAfter(delay));
}

engine::Task<> EndlessEffect::EffectAt(engine::Vec2 pos, float delay) {
  co_await engine::WaitForSeconds(delay);
  Spawn(pos);
}

engine::Task<> EndlessEffect::EffectOn(engine::Handle<engine::GameObject> target, float delay) {
  co_await engine::WaitForSeconds(delay);
  if (engine::GameObject* g = target.get()) Spawn(g->transform().position());
}

engine::Task<> EndlessEffect::SoundAfter(float delay) {
  co_await engine::WaitForSeconds(delay);
  Music::Play("core_get3");
}

void EndlessEffect::Spawn(engine::Vec2 pos) {
  // The burst is created in this object's own scene and under its transform, not under the tile,
  // so it doesn't hang on a tile that is about to go.
  Desapear::Spawn(gameObject().scene(), &transform(), {pos.x, pos.y, 0}, effectSize);
}

}  // namespace triptych
