// Scale steps of the lessons.

#include "tutorials/tutorial_scale.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/ambient_motion.h"

namespace triptych {

engine::Task<> ScaleTo(engine::Handle<engine::GameObject> target, float to, float seconds) {
  engine::GameObject* g = target.get();
  if (g == nullptr) co_return;
  // The x scale stands for both axes, so an unevenly scaled object becomes even on the first step.
  const float from = g->transform().localScale.x;
  // With zero seconds the loop never runs and the scale stays as it was.
  for (float t = 0; t < seconds;) {
    co_await engine::NextFrame();
    // The object can be destroyed while the task waits, so the pointer is fetched anew after each
    // frame.
    if ((g = target.get()) == nullptr) co_return;
    t += g->scene().engine().time().unscaledDeltaTime();
    const float s = from + (to - from) * std::min(1.0f, t / seconds);
    g->transform().localScale = {s, s};
  }
}

engine::Task<> PulseOnce(engine::Handle<engine::GameObject> target, float scale, float step) {
  // A breath is decoration: a window at rest shows it at a lower frame rate.
  const engine::AmbientMotion::Scope ambient(target);
  // A full breath takes four steps, 2 s for a step of 0.5.
  engine::Task<> grow = ScaleTo(target, scale, step);
  co_await grow;
  co_await engine::WaitForSecondsRealtime(step);
  engine::Task<> shrink = ScaleTo(target, 1, step);
  co_await shrink;
  co_await engine::WaitForSecondsRealtime(step);
}

}  // namespace triptych
