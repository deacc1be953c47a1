// The Esc key of the main screen.

#include "screens/escape_key.h"

#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "screens/ui_manager.h"
#include "services/music.h"

namespace triptych {
namespace {

// Finds what one press of Esc should act on. CloseTopmostWindow tries an expanded dropdown first
// and then the cross on the highest canvas, and reports whether it used the press. EscapeKey goes
// on only if it did not: it pauses a level being played or, when settingsBehavour is set, opens
// the quit window.
int SortingOrder(const engine::GameObject& g) {
  for (const engine::Transform* t = &g.transform(); t != nullptr; t = t->parent())
    if (const auto* canvas = t->gameObject().GetComponent<engine::Canvas>())
      return canvas->sortingOrder;
  return 0;
}

}  // namespace

bool CloseTopmostWindow(const engine::Scene& scene) {
  for (engine::Dropdown* dropdown : scene.FindComponents<engine::Dropdown>()) {
    if (!dropdown->expanded()) continue;
    dropdown->Hide();
    return true;
  }
  engine::Button* best = nullptr;
  int bestOrder = 0;
  for (engine::Button* button : scene.FindComponents<engine::Button>()) {
    const engine::GameObject& g = button->gameObject();
    if (g.name != "Close" || !button->interactable) continue;
    // Skips a cross whose window is still growing or shrinking, for example at scale 0.5.
    if (g.transform().lossyScale().x < 0.99f) continue;
    const int order = SortingOrder(g);
    // On equal orders the cross found later wins.
    if (best == nullptr || order >= bestOrder) {
      best = button;
      bestOrder = order;
    }
  }
  if (best == nullptr) return false;
  // Runs the cross's own click handlers, so Esc closes the window just as a click does.
  best->onClick.Invoke();
  return true;
}

void EscapeKey::Update() {
  const engine::Input* input = engine().service<engine::Input>();
  if (input != nullptr && input->keyboard().WasPressed(engine::Key::Escape)) Press();
}

void EscapeKey::Press() {
  UIManager* m = uiManager.get();
  if (m == nullptr || m->loading()) return;
  if (CloseTopmostWindow(gameObject().scene())) return;
  if (m->currentWindow.get() != nullptr) return;  // a window without a cross waits for its button
  // Here the press ends in any case, so the quit window never opens from this state.
  if (!m->settingsBehavour) {
    if (m->started && GameManager::GameState == State::Playing) {
      Music::Play("main_tap (2)");
      m->StartPause();
    }
    return;
  }
  OpenQuit();
}

void EscapeKey::OpenQuit() {
  if (auto* m = uiManager.get()) m->OpenWindow(quitWindow.get(), true);
}

void EscapeKey::CloseQuit() {
  Music::Play("main_tap (2)");
  if (auto* m = uiManager.get()) m->HideWindow(quitWindow.get(), true);
}

void EscapeKey::Quit() {
  Music::Play("main_tap (2)");
  engine().RequestQuit();
}

}  // namespace triptych
