#pragma once
// The three pre-level boosters chosen on the start window: their toggles, and the states
// the level rules read (1: one extra tray slot, 2: hint glow, 3: one face removed).
// CheckBoosters copies the toggles into the states when a level starts; the states belong
// to the current level context and stay until the next call.

#include "core/level_context.h"
#include "platform/core/handle.h"
#include "platform/ui/toggle.h"

namespace triptych {

class Preboosters {
 public:
  static constexpr ContextValue<&LevelContext::prebooster1_active> prebooster1_active{};
  static constexpr ContextValue<&LevelContext::prebooster2_active> prebooster2_active{};
  static constexpr ContextValue<&LevelContext::prebooster3_active> prebooster3_active{};

  // The start window's toggles; a missing toggle counts as off.
  engine::Handle<engine::Toggle> prebooster1;
  engine::Handle<engine::Toggle> prebooster2;
  engine::Handle<engine::Toggle> prebooster3;

  void CheckBoosters() const;
  // State n (1, 2 or 3); false for any other number.
  static bool Active(int number);
};

}  // namespace triptych
