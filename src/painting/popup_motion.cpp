// Popup scale-in and scale-out.

#include "painting/popup_motion.h"

#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/tween_runner.h"
#include "services/platform_access.h"

namespace triptych::popup_motion {
namespace {

// A popup shown again within its close time stays shown.
std::unordered_map<const engine::GameObject*, int>& Generations() {
  // Show, Hide and HideNow each raise the popup's number, so a delayed hide can tell whether
  // anything else was asked of the popup since.
  static std::unordered_map<const engine::GameObject*, int> generations;
  return generations;
}

}  // namespace

void Show(engine::GameObject& root, engine::GameObject* panel) {
  ++Generations()[&root];
  root.SetActive(true);
  if (panel == nullptr) return;
  // Growth starts from zero even when a close was half way through.
  panel->transform().localScale = {0, 0};
  root.scene().engine().tweens().Scale(panel->transform(), 1, 0.2f).SetUpdate(true);
}

void Hide(engine::GameObject& root, engine::GameObject* panel) {
  if (panel != nullptr)
    root.scene().engine().tweens().Scale(panel->transform(), 0, 0.2f).SetUpdate(true);
  // The popup may be destroyed during the wait, so the delayed call keeps a handle and gives up
  // when it comes back empty.
  engine::Handle<engine::GameObject> h = root.handle();
  // If this makes the number 5 and a Show within the wait makes it 6, the delayed call finds 6
  // instead of its own 5 and leaves the popup on.
  const int generation = ++Generations()[&root];
  platform_access::AfterRealSeconds(0.2f, [h, generation] {
    auto* g = h.get();
    if (g == nullptr) return;
    if (Generations()[g] == generation) g->SetActive(false);
  });
}

void HideNow(engine::GameObject& root) {
  ++Generations()[&root];
  root.SetActive(false);
}

}  // namespace triptych::popup_motion
