// The win window's dress by difficulty, and its slowly turning shine.

#include "screens/victory_window.h"

#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween_runner.h"
#include "platform/render/ambient_motion.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/localizing_text.h"

namespace triptych {

// Restarts the shine's endless turn whenever the window is enabled, but picks the colours and the
// difficulty word only the first time. dressed_ guards that second part, so later enables keep the
// first look even if the level number has changed.
void VictoryWindow::OnEnable() {
  if (auto* shine = Shine.get()) {
    // Without this, each enable would add another endless rotation to the same transform.
    engine().tweens().KillTweens(shine->transform());
    // A full turn in 12 s is 30 degrees a second, and linear easing keeps that speed across the
    // loop's seam.
    engine()
        .tweens()
        .Rotate(shine->transform(), -360, 12)
        .SetLoops(-1)
        .SetUpdate(true)
        .SetEase(engine::Ease::Linear);
    engine::AmbientMotion::Mark(shine->gameObject(), true);
  }
  if (dressed_) return;
  dressed_ = true;
  const LevelDifficulty d = GameManager::DifficultyOf(GameManager::Level());
  const engine::Color main = d == LevelDifficulty::MIDDLE ? Middle
                             : d == LevelDifficulty::HARD ? Hard
                                                          : Normal;
  if (auto* m = Main.get()) {
    m->color = main;
    m->gameObject().SetActive(d != LevelDifficulty::EASY);
  }
  if (auto* shine = Shine.get()) {
    shine->color = d == LevelDifficulty::MIDDLE ? MiddleShine
                   : d == LevelDifficulty::HARD ? HardShine
                                                : NormalShine;
  }
  if (auto* t = text.get()) {
    const char* code = d == LevelDifficulty::MIDDLE ? "MEDIUM"
                       : d == LevelDifficulty::HARD ? "HARD"
                                                    : "";
    if (auto* localizing = t->gameObject().GetComponent<LocalizingText>()) {
      localizing->TextCode = code;
    }
    // An empty code is not looked up: the text is cleared and its object switched off.
    t->text = *code != '\0' ? Localizer::GetText(code) : std::string();
    t->gameObject().SetActive(*code != '\0');
  }
}

}  // namespace triptych
