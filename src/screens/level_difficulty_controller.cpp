// The difficulty window: one of three panels over its background.

#include "screens/level_difficulty_controller.h"

#include "core/game_manager.h"
#include "economy/level_reward.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/image.h"
#include "screens/level_difficulty_level.h"
#include "services/music.h"

namespace triptych {

// Shows the difficulty window with the one panel that fits the current level, over a background
// coloured to match. Open activates the window, then OpenPanel hides the other panels, grows the
// chosen one from nothing and passes it the level's reward. Panel gives the easy panel for EASY
// and for a value outside the three cases; the result is nullptr if that handle is empty.
LevelDifficultyLevel* LevelDifficultyController::Panel(LevelDifficulty difficulty) const {
  switch (difficulty) {
    case LevelDifficulty::MIDDLE:
      return MiddleLevel.get();
    case LevelDifficulty::HARD:
      return HardLevel.get();
    case LevelDifficulty::EASY:
      break;
  }
  return EasyLevel.get();
}

bool LevelDifficultyController::shown() const { return gameObject().activeInHierarchy(); }

void LevelDifficultyController::Open() {
  Music::Play("main_tap (2)");
  gameObject().SetActive(true);
  OpenPanel(GameManager::DifficultyOf(GameManager::Level()));
}

void LevelDifficultyController::OpenPanel(LevelDifficulty difficulty) {
  if (auto* image = bg.get()) {
    image->color = difficulty == LevelDifficulty::MIDDLE ? bg_medium
                   : difficulty == LevelDifficulty::HARD ? bg_hard
                                                         : bg_default;
  }
  for (auto d : {LevelDifficulty::EASY, LevelDifficulty::MIDDLE, LevelDifficulty::HARD}) {
    if (auto* p = Panel(d); p != nullptr && d != difficulty) p->gameObject().SetActive(false);
  }
  LevelDifficultyLevel* panel = Panel(difficulty);
  // Without a panel the window still opens, with its background coloured and the other panels
  // hidden.
  if (panel == nullptr) return;
  engine::GameObject& g = panel->gameObject();
  g.SetActive(true);
  // A scale tween from an opening less than 0.2 s ago could still be running and would fight the
  // new one.
  engine().tweens().KillTweens(g.transform());
  g.transform().localScale = {0, 0};
  engine().tweens().Scale(g.transform(), 1.0f, 0.2f).SetUpdate(true);
  // Init must follow SetActive, because it starts the panel's animation only when the panel is
  // active and enabled.
  panel->Init(LevelReward::GetReward(GameManager::Level()));
}

void LevelDifficultyController::Close() {
  Music::Play("main_tap (2)");
  for (auto d : {LevelDifficulty::EASY, LevelDifficulty::MIDDLE, LevelDifficulty::HARD}) {
    if (auto* p = Panel(d)) p->gameObject().SetActive(false);
  }
  gameObject().SetActive(false);
}

}  // namespace triptych
