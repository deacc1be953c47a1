// A difficulty panel: header, reward lines, intro and idle.

#include "screens/level_difficulty_level.h"

#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween_runner.h"
#include "platform/render/ambient_motion.h"
#include "platform/ui/text.h"
#include "screens/level_reward1.h"
#include "services/localizer.h"

namespace triptych {

// Fills a difficulty panel and plays its emblem's animation. Init writes the level number, hides
// reward lines whose amount is 0 and restarts Animate, stopping the earlier run first so that two
// never overlap. Animate grows the emblem, waits, then leaves it pulsing.
void LevelDifficultyLevel::Init(const Reward& reward) {
  if (auto* header = HeaderText.get())
    header->text = Localizer::GetText("LEVEL {0}", {std::to_string(GameManager::Level())});
  if (auto* coins = Rewards[0].get()) {
    coins->gameObject().SetActive(reward.Coins > 0);
    if (reward.Coins > 0) coins->Init(Reward(reward.Coins, 0, 0, 0, 0));
  }
  if (auto* paints = Rewards[1].get()) {
    paints->gameObject().SetActive(reward.Paints > 0);
    if (reward.Paints > 0) paints->Init(Reward(0, reward.Paints, 0, 0, 0));
  }
  StopAllRoutines();
  if (isActiveAndEnabled()) StartRoutine(Animate());
}

engine::Task<> LevelDifficultyLevel::Animate() {
  engine::GameObject* emblem = animation.get();
  if (emblem == nullptr) co_return;
  auto& tweens = engine().tweens();
  // The idle pulse belongs to the tween runner and outlives the routine that began it, so it is
  // ended here before a new intro.
  tweens.KillTweens(emblem->transform());
  clip_ = "intro";
  engine::AmbientMotion::Mark(*emblem, false);
  emblem->transform().localScale = {0.4f, 0.4f};
  tweens.Scale(emblem->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  // With the default delay of 400 this waits 900 ms: 500 for the growth, then 400 at rest.
  co_await engine::Delay(delay + 500);
  // The emblem is fetched again because it may have been destroyed during the wait.
  if ((emblem = animation.get()) == nullptr) co_return;
  clip_ = "idle";
  tweens.Scale(emblem->transform(), 1.06f, 0.9f)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, true)
      .SetUpdate(true);
  engine::AmbientMotion::Mark(*emblem, true);
}

}  // namespace triptych
