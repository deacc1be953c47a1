#pragma once
// The listener slots of the level events. The rules take the tap and booster events in the
// Rules slot; a helper that must see a tap before the rules act (a lesson) subscribes in
// Before, observers of a finished effect (booster lessons, late lesson steps) in After.

#include "platform/core/event.h"

namespace triptych {

struct ListenerSlot {
  static constexpr engine::EventSlot Before = engine::EventSlot::Before;
  static constexpr engine::EventSlot Rules = engine::EventSlot::Normal;
  static constexpr engine::EventSlot After = engine::EventSlot::After;
};

}  // namespace triptych
