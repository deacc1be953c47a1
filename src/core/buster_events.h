#pragma once
// The three booster events of the current level context. The booster bar raises them once a
// press is allowed and paid; the tray carries out Release and ReleaseLast, the level
// controller Refresh, both in the Rules slot, so anything listening in the After slot sees
// the effect already done.

#include "core/level_context.h"

namespace triptych {

struct BusterEvents {
  // isFree: never charged (continue after a loss).
  static constexpr ContextEvent<&LevelContext::Release> Release{};
  static constexpr ContextEvent<&LevelContext::ReleaseLast> ReleaseLast{};
  static constexpr ContextEvent<&LevelContext::Refresh> Refresh{};
};

}  // namespace triptych
