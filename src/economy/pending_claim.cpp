// The owed reward of a won level and its one-time completion.

#include "economy/pending_claim.h"

#include "economy/level_reward.h"
#include "economy/prefs_names.h"
#include "economy/resources_manager.h"
#include "economy/store_batch.h"
#include "platform/log.h"
#include "services/platform_access.h"

namespace triptych {
namespace {
constexpr std::string_view kPendingKey = "pending_claim";
constexpr std::string_view kMovesKey = "pending_claim_moves_level";
constexpr std::string_view kLevelKey = "level";
}  // namespace

// A negative stored value reads as nothing owed.
int PendingClaim::Pending() { return std::max(0, platform_access::GetInt(kPendingKey, 0)); }

// Both keys go in one commit, so the flag always belongs to the recorded level. The record holds
// one level: a second win recorded before the claim replaces the first.
void PendingClaim::Record(int level, bool movesLevel) {
  StoreBatch batch;
  batch.Set(kMovesKey, movesLevel ? 1 : 0);
  batch.Set(kPendingKey, level);
  batch.Commit();
}

PendingClaim::Result PendingClaim::Complete() {
  const int level = Pending();
  if (level <= 0) return {};
  const Reward r = LevelReward::GetReward(level);
  StoreBatch batch;
  batch.Add(PrefsNames::COINS, r.Coins);
  batch.Add(PrefsNames::PAINTS, r.Paints);
  batch.Add(PrefsNames::RELEASE_AMOUNT, r.Release);
  batch.Add(PrefsNames::RELEASE_LAST_AMOUNT, r.Return);
  batch.Add(PrefsNames::REFRESH, r.Refresh);
  // An absent flag counts as "moves", an absent level as 1. A claim for level 12 moves a stored 12
  // to 13; a stored 13 is left alone.
  if (platform_access::GetInt(kMovesKey, 1) == 1 && platform_access::GetInt(kLevelKey, 1) == level)
    batch.Set(kLevelKey, level + 1);
  // Cleared in the same commit as the payment. Split in two, a crash in between would pay twice or
  // not at all.
  batch.Set(kPendingKey, 0);
  if (!batch.Commit()) {
    engine::log::Warning("the reward of level " + std::to_string(level) +
                         " could not be stored; it stays owed");
    return {};
  }
  // The batch writes the store without going through ResourcesManager, so its listeners must be
  // told here.
  ResourcesManager::Instance().SomethingChanged.Invoke();
  return {level, r};
}

}  // namespace triptych
