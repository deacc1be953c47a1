// Booster permission of the level screen's lessons.

#include "tutorials/tutorial_manager.h"

namespace triptych {

namespace {
TutorialManager& Storage() {
  static TutorialManager instance;
  return instance;
}
}  // namespace

TutorialManager& TutorialManager::Instance() { return Storage(); }

void TutorialManager::Reset() { Storage() = TutorialManager{}; }

void TutorialManager::ShowTutorial() { allowed_ = {true, true, true}; }

}  // namespace triptych
