#pragma once
// The lessons' scale steps on unscaled time: they stop when their object is gone.

#include "platform/core/handle.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
}

namespace triptych {

// Scales an object from its scale now to `to` over `seconds`.
engine::Task<> ScaleTo(engine::Handle<engine::GameObject> target, float to, float seconds);
// One breath: to `scale` in `step`, held for `step`, back to 1 in `step`, held for `step`.
engine::Task<> PulseOnce(engine::Handle<engine::GameObject> target, float scale, float step);

}  // namespace triptych
