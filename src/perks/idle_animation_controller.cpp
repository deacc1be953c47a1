// The idle/special animation cycle.

#include "perks/idle_animation_controller.h"

#include "platform/core/animation.h"

namespace triptych {

void IdleAnimationController::SetActive(bool value) {
  // Compared before the flag is overwritten, so a repeated SetActive(true) starts no second cycle.
  const bool start = value && !active;
  active = value;
  // On a disabled component only the flag changes, and OnEnable starts the cycle later.
  if (start && isActiveAndEnabled()) StartRoutine(Cycle());
}

void IdleAnimationController::OnEnable() {
  if (active) StartRoutine(Cycle());
}

engine::Task<> IdleAnimationController::Cycle() {
  while (active) {
    if (auto* player = animation.get()) player->Play(SpecialAnimationName, false);
    co_await engine::WaitForSecondsRealtime(SpecialDuration);
    // The player is looked up again because it may have been destroyed during the wait.
    if (auto* player = animation.get(); player != nullptr && IdleAnimationName != "None")
      player->Play(IdleAnimationName, true);
    co_await engine::WaitForSecondsRealtime(Rate);
  }
}

}  // namespace triptych
