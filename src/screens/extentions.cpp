// Shared screen helpers.

#include "screens/extentions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "platform/core/tween_runner.h"

namespace triptych {
namespace {

// Formats durations, tests colours and removes objects after a wait. Destroy and Deactive turn
// seconds into milliseconds here (0.5 becomes 520), then start a detached task that holds a handle
// instead of a pointer, so an object that went away during the wait is skipped.
int DelayMs(float time) { return static_cast<int>(time * 1000.0f) + 20; }

engine::Task<> DestroyLater(engine::Handle<engine::GameObject> g, int ms) {
  co_await engine::Delay(ms);
  if (auto* object = g.get()) object->Destroy();
}

engine::Task<> DeactiveLater(engine::Handle<engine::GameObject> g, int ms) {
  co_await engine::Delay(ms);
  auto* object = g.get();
  if (object == nullptr) co_return;
  object->SetActive(false);
  object->scene().engine().tweens().KillTweens(object->transform());
  // Even with a time of 0 this starts a second task that waits 20 ms, so the object stays hidden
  // that long before it goes.
  Extentions::Destroy(object, 0);
}

}  // namespace

std::string Extentions::Parse(std::chrono::seconds ts) {
  const long long total = std::max<long long>(0, ts.count());
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                total % 60);
  return text;
}

void Extentions::Destroy(engine::GameObject* g, float time) {
  if (g == nullptr) return;
  (void)g->scene().engine().StartDetached(DestroyLater(g->handle(), DelayMs(time)));
}

void Extentions::Deactive(engine::GameObject* g, float time) {
  if (g == nullptr) return;
  (void)g->scene().engine().StartDetached(DeactiveLater(g->handle(), DelayMs(time)));
}

bool Extentions::Available(engine::Color c) {
  // Rounding comes before the comparison: 0.904 becomes 0.90 and fails, 0.906 becomes 0.91 and
  // passes.
  auto two = [](float v) { return std::round(v * 100.0f) / 100.0f; };
  return two(c.r) > 0.9f && two(c.g) > 0.9f && two(c.b) > 0.9f;
}

}  // namespace triptych
