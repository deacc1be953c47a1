// The player's amounts and their spend/add rules, kept in the settings store.

#include "economy/resources_manager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "economy/hearts_timer.h"
#include "economy/infinite_hearts_timer.h"
#include "services/metric.h"
#include "services/platform_access.h"

namespace triptych {
namespace {

// The current level number lives under this key (default 1); it is the level the
// "money_spend" report names.
constexpr std::string_view kLevelKey = "level";
constexpr int kDefaultLevel = 1;

// Amounts have no upper bound, but a 32-bit store value does: an add that would overflow
// stops at the limit instead of wrapping into a negative amount.
int SaturatingAdd(int a, int b) {
  int sum = 0;
  // Two ints overflow only when both have the same sign, so the sign of b tells which limit was
  // passed: INT_MAX plus 1 stays INT_MAX.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
  return sum;
}

// A function-local static is built on first use, so the source can be set whatever the order in
// which other statics are initialised.
std::function<int()>& CapSource() {
  static std::function<int()> source;
  return source;
}

}  // namespace

// The source is asked on every call and its answer may change, so the heart operations below read
// the cap once and use that value throughout.
int ResourcesManager::HeartsCap() {
  const auto& source = CapSource();
  return source ? source() : HEARTS_THRESHOLD;
}

void ResourcesManager::SetHeartsCapSource(std::function<int()> source) {
  CapSource() = std::move(source);
}

ResourcesManager& ResourcesManager::Instance() {
  // The initialiser runs once, so the shared timer hooks are in place before the first caller gets
  // the instance. SetTimerHooks can replace them later.
  static ResourcesManager* instance = [] {
    auto* manager = new ResourcesManager();  // lives until the process ends
    manager->timers_ = SharedTimers();
    return manager;
  }();
  return *instance;
}

ResourcesManager::TimerHooks ResourcesManager::SharedTimers() {
  // Each lambda asks for its timer only when called, so building the hooks creates no timer.
  return {[] { HeartsTimer::Instance().StartTimer(); },
          [] { HeartsTimer::Instance().ResetTimer(); },
          [](int val, bool tickWhenOut) {
            InfiniteHeartsTimer::Instance().StartTimer(val, tickWhenOut);
          }};
}

// An amount is never negative: a stored one below zero (a damaged or hand-edited store)
// reads as 0, is written back as 0 and logged.
int ResourcesManager::Read(PrefsNames name) {
  return platform_access::GetIntInRange(PrefsKey(name), PrefsDefault(name), 0, INT_MAX);
}

void ResourcesManager::Write(PrefsNames name, int value) {
  platform_access::SetInt(PrefsKey(name), value);
}

// All or nothing: with 3 in stock, spending 5 returns false and leaves 3; spending 2 writes 1.
bool ResourcesManager::SpendFrom(PrefsNames name, int val) {
  const int have = Read(name);
  if (have < val) return false;
  Write(name, have - val);
  return true;
}

int ResourcesManager::hearts() const { return Read(PrefsNames::HEARTS); }
void ResourcesManager::SetHearts(int value) { Write(PrefsNames::HEARTS, value); }
int ResourcesManager::boughtHearts() const { return Read(PrefsNames::BOUGHT_HEARTS); }
void ResourcesManager::SetBoughtHearts(int value) { Write(PrefsNames::BOUGHT_HEARTS, value); }
int ResourcesManager::coins() const { return Read(PrefsNames::COINS); }
void ResourcesManager::SetCoins(int value) { Write(PrefsNames::COINS, value); }
int ResourcesManager::ReleaseAmount() const { return Read(PrefsNames::RELEASE_AMOUNT); }
void ResourcesManager::SetReleaseAmount(int value) { Write(PrefsNames::RELEASE_AMOUNT, value); }
int ResourcesManager::ReleaseLastAmount() const { return Read(PrefsNames::RELEASE_LAST_AMOUNT); }
void ResourcesManager::SetReleaseLastAmount(int value) {
  Write(PrefsNames::RELEASE_LAST_AMOUNT, value);
}
int ResourcesManager::RefreshAmount() const { return Read(PrefsNames::REFRESH); }
void ResourcesManager::SetRefreshAmount(int value) { Write(PrefsNames::REFRESH, value); }
int ResourcesManager::StarsAmount() const { return Read(PrefsNames::STARS); }
void ResourcesManager::SetStarsAmount(int value) { Write(PrefsNames::STARS, value); }
int ResourcesManager::PaintsAmount() const { return Read(PrefsNames::PAINTS); }
void ResourcesManager::SetPaintsAmount(int value) { Write(PrefsNames::PAINTS, value); }

bool ResourcesManager::isInfiniteHearts() const {
  return platform_access::GetInt(kInfinityKey, 0) == 1;
}
void ResourcesManager::SetIsInfiniteHearts(bool value) {
  platform_access::SetInt(kInfinityKey, value ? 1 : 0);
}

void ResourcesManager::StartHeartsTimer() const {
  // An empty hook is skipped, since calling an empty std::function throws.
  if (timers_.startHeartsTimer) timers_.startHeartsTimer();
}

void ResourcesManager::ResetHeartsTimer() const {
  if (timers_.resetHeartsTimer) timers_.resetHeartsTimer();
}

// Does nothing when the total is short of val or while infinite hearts are on. Otherwise the cap
// decides which of the two stored amounts pays, and the regeneration timer is started if the total
// ends below it.
void ResourcesManager::SpendHearts(int val, bool needLog) {
  if (Hearts() < val || isInfiniteHearts()) return;
  const int cap = HeartsCap();
  // Hearts and bought hearts change together or not at all.
  auto batch = platform_access::Batch();
  // With a cap of 5, regular 5 and bought 1, spending 2 leaves a total of 4, so regular becomes 4
  // and bought 0.
  if (Hearts() - val < cap) {
    // Extra hearts fold back into the regular ones once the total drops below the cap.
    SetHearts(hearts() + boughtHearts() - val);
    // Cleared only after the sum above has read it; the other way round the bought hearts would be
    // lost.
    SetBoughtHearts(0);
  } else if (boughtHearts() <= 0) {
    // Reached when the regular hearts alone stay at or above the cap, for example 7 stored with a
    // cap of 5: spending 1 leaves 6.
    SetHearts(hearts() - val);
  } else {
    // The regular hearts stay as they are and the bought ones pay: with a cap of 5, regular 5 and
    // bought 3, spending 1 leaves 5 and 2.
    SetBoughtHearts(boughtHearts() - val);
  }
  batch.Commit();
  if (Hearts() < cap) StartHeartsTimer();
  // The flag only decides whether SomethingChanged is raised; the spend itself is already stored.
  if (needLog) SomethingChanged.Invoke();
}

// Fills the regular hearts to the cap and keeps the surplus as bought hearts. With a cap of 7,
// regular 6 and bought 0, adding 3 gives a total of 9, stored as regular 7 and bought 2.
void ResourcesManager::AddHearts(int val) {
  const int cap = HeartsCap();
  auto batch = platform_access::Batch();
  // Bought hearts are part of the total, so the split below is worked out afresh from everything
  // held, not from val alone.
  const int total = SaturatingAdd(SaturatingAdd(hearts(), boughtHearts()), val);
  if (total > cap) {
    SetBoughtHearts(total - cap);
    SetHearts(cap);
  } else {
    SetHearts(SaturatingAdd(hearts(), val));
  }
  batch.Commit();
  // At the cap there is nothing left to regenerate, so the timer is reset.
  if (Hearts() >= cap) ResetHeartsTimer();
  SomethingChanged.Invoke();
}

// Unlike AddHearts, this drops what exceeds the cap and leaves the bought hearts alone: with a cap
// of 7 and 6 regular hearts, adding 3 stores 7.
void ResourcesManager::AddHeartsThreshold(int val, bool log) {
  const int cap = HeartsCap();
  SetHearts(std::clamp(SaturatingAdd(hearts(), val), 0, cap));
  // This test counts bought hearts too, so the timer can be reset while the regular hearts are
  // still below the cap.
  if (Hearts() >= cap) ResetHeartsTimer();
  if (log) SomethingChanged.Invoke();
}

void ResourcesManager::SetInfiniteHearts(int val, bool tickWhenOut) {
  // This flag is what SpendHearts tests. The timer keeps its own active key, and its ResetTimer
  // clears this flag again through SetNormalHearts.
  SetIsInfiniteHearts(true);
  if (timers_.startInfiniteTimer) timers_.startInfiniteTimer(val, tickWhenOut);
}

void ResourcesManager::SetNormalHearts() { SetIsInfiniteHearts(false); }

void ResourcesManager::SpendCoins(int val, std::string_view placement) {
  const int before = coins();
  // Too few coins: no report, no change and no event, so a caller that must know whether the spend
  // happened has to compare the balance itself.
  if (before < val) return;
  // Reports the balance from before the spend, with the stored level number.
  Metric::MoneySpendEvent(before, placement, platform_access::GetInt(kLevelKey, kDefaultLevel));
  SetCoins(before - val);
  SomethingChanged.Invoke();
}

// As in the other methods with this parameter, log only decides whether SomethingChanged is
// raised.
void ResourcesManager::AddCoins(int val, bool log) {
  SetCoins(SaturatingAdd(coins(), val));
  if (log) SomethingChanged.Invoke();
}

void ResourcesManager::AddRelease(int val) {
  SetReleaseAmount(SaturatingAdd(ReleaseAmount(), val));
}
void ResourcesManager::AddReleaseLast(int val) {
  SetReleaseLastAmount(SaturatingAdd(ReleaseLastAmount(), val));
}
void ResourcesManager::AddRefresh(int val) {
  SetRefreshAmount(SaturatingAdd(RefreshAmount(), val));
}
void ResourcesManager::SpendRelease(int val) { SpendFrom(PrefsNames::RELEASE_AMOUNT, val); }
void ResourcesManager::SpendReleaseLast(int val) {
  SpendFrom(PrefsNames::RELEASE_LAST_AMOUNT, val);
}
void ResourcesManager::SpendRefresh(int val) { SpendFrom(PrefsNames::REFRESH, val); }

void ResourcesManager::AddStars(int val) {
  SetStarsAmount(SaturatingAdd(StarsAmount(), val));
  SomethingChanged.Invoke();
}

void ResourcesManager::SpendStars(int val) {
  // A refused spend changes nothing and therefore raises no event.
  if (SpendFrom(PrefsNames::STARS, val)) SomethingChanged.Invoke();
}

void ResourcesManager::AddPaints(int val, bool log) {
  SetPaintsAmount(SaturatingAdd(PaintsAmount(), val));
  if (log) SomethingChanged.Invoke();
}

void ResourcesManager::SpendPaints(int val, bool log) {
  // SpendFrom must stay on the left: with log first, a silent call would skip the spend as well as
  // the event.
  if (SpendFrom(PrefsNames::PAINTS, val) && log) SomethingChanged.Invoke();
}

}  // namespace triptych
