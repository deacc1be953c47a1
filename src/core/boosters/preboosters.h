#pragma once
// The three pre-level boosters chosen on the start window: their toggles, and the states
// the level rules read (1: one extra tray slot, 2: hint glow, 3: one face removed).
// CheckBoosters copies the toggles into the states when a level starts; the states stay
// until the next call.

#include "platform/core/handle.h"
#include "platform/ui/toggle.h"

namespace triptych {

class Preboosters {
 public:
  static inline bool prebooster1_active = false;
  static inline bool prebooster2_active = false;
  static inline bool prebooster3_active = false;

  // The start window's toggles; a missing toggle counts as off.
  engine::Handle<engine::Toggle> prebooster1;
  engine::Handle<engine::Toggle> prebooster2;
  engine::Handle<engine::Toggle> prebooster3;

  void CheckBoosters() const;
  // State n (1, 2 or 3); false for any other number.
  static bool Active(int number);
};

}  // namespace triptych
