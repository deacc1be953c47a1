// The main scene's full-screen input blocker.

#include "screens/main_blocker.h"

#include "platform/core/game_object.h"

namespace triptych {

void MainBlocker::Block() {
  if (instance == nullptr) return;
  if (auto* g = instance->blocker.get()) g->SetActive(true);
}

void MainBlocker::Unlock() {
  if (instance == nullptr) return;
  if (auto* g = instance->blocker.get()) g->SetActive(false);
}

// Reads the blocker object's own active flag, so a hidden parent does not change the answer. With
// no instance or no blocker object it counts as not blocking.
bool MainBlocker::Blocking() {
  if (instance == nullptr) return false;
  const auto* g = instance->blocker.get();
  return g != nullptr && g->activeSelf();
}

}  // namespace triptych
