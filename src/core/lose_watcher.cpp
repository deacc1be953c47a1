// The board peek of the lose window.

#include "core/lose_watcher.h"

#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween_runner.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"

namespace triptych {

// Picks the lose window's buttons and moves its panels for the board peek. Start records where the
// two panels rest, computes their off-screen spots and then deactivates its own object. Press and
// release both go through Slide, which tweens panels, text and background to the targets it is
// given, so a release relies on the positions Start recorded.
bool LoseWatcher::SurrenderOnly(int level) {
  for (int l : {1, 2, 3, 5, 7, 9}) {
    if (level == l) return true;
  }
  return false;
}

void LoseWatcher::Start() {
  if (auto* m = MidleHandler.get()) MiddlePos = m->transform().position();
  if (auto* d = DownHandler.get()) DownPos = d->transform().position();
  // Canvas points of the viewport spots above and below the screen.
  const float w = static_cast<float>(engine().canvasSize().width);
  const float h = static_cast<float>(engine().canvasSize().height);
  // With h = 1000 the upper spot has y = -500 and the lower one y = 1500, each half a screen
  // height beyond its edge.
  topPos = {0.5f * w, (1 - 1.5f) * h};
  lowPos = {0.5f * w, (1 + 0.5f) * h};
  const bool surrenderOnly = SurrenderOnly(GameManager::Level());
  if (auto* b = SurrenderButton.get()) b->SetActive(surrenderOnly);
  if (auto* b = ContinueButton.get()) b->SetActive(!surrenderOnly);
  if (auto* b = ExitButton.get()) b->SetActive(!surrenderOnly);
  // The lose window's controls show the watcher when they want the peek.
  gameObject().SetActive(false);
}

// A part whose handle is empty is skipped, and the others still move.
void LoseWatcher::Slide(engine::Vec2 middle, engine::Vec2 down, float alpha, engine::Color bg) {
  auto& tweens = engine().tweens();
  if (auto* m = MidleHandler.get()) tweens.Move(m->transform(), middle, PEEK_TIME).SetUpdate(true);
  if (auto* d = DownHandler.get()) tweens.Move(d->transform(), down, PEEK_TIME).SetUpdate(true);
  if (auto* t = _text.get())
    tweens.ColorTo(*t, engine::Color::White().WithAlpha(alpha), PEEK_TIME).SetUpdate(true);
  if (auto* b = BG.get()) tweens.ColorTo(*b, bg, PEEK_TIME).SetUpdate(true);
}

void LoseWatcher::OnPointerDown(const engine::PointerEvent&) {
  Slide(topPos, lowPos, 0, BG_COLOR.WithAlpha(0));
}

void LoseWatcher::OnPointerUp(const engine::PointerEvent&) {
  Slide(MiddlePos, DownPos, 1, BG_COLOR);
}

}  // namespace triptych
