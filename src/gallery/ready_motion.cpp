// Rocking reward icons.

#include "gallery/ready_motion.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/core/tween_runner.h"
#include "platform/render/ambient_motion.h"

namespace triptych {

// Resets an icon to full size and no rotation, then sets it rocking if its reward is ready. The
// reset comes first, so a call with false also stops an earlier rocking.
void RockWhileReady(engine::Engine& engine, engine::Transform& icon, bool ready) {
  auto& tweens = engine.tweens();
  tweens.KillTweens(icon);
  icon.localScale = {1, 1};
  icon.localRotation = 0;
  engine::AmbientMotion::Mark(icon.gameObject(), ready);
  if (!ready) return;
  // Starting at -6 makes the swing to 6 even on both sides of upright.
  icon.localRotation = -6;
  tweens.Rotate(icon, 6, 0.45f).SetEase(engine::Ease::InOutQuad).SetLoops(-1, true).SetUpdate(true);
}

}  // namespace triptych
