// The red flash of a counter the player is short of.

#include "services/counter_flash.h"

#include "platform/core/engine.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/text.h"

namespace triptych {

void FlashShortCounter(engine::Text& counter) {
  auto& tweens = counter.engine().tweens();
  tweens.KillTweens(static_cast<const void*>(&counter));
  const engine::Color normal = engine::Color::White();
  counter.color = engine::Color::Hex(0xEB5757);
  tweens.ColorTo(counter, normal, 0.33f)
      .SetLoops(3)
      .SetUpdate(true)
      .OnComplete([h = engine::Handle<engine::Text>(&counter), normal] {
        if (auto* text = h.get()) text->color = normal;
      });
}

}  // namespace triptych
