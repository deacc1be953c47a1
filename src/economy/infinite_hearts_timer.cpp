// The infinite-hearts period and its two grants.

#include "economy/infinite_hearts_timer.h"

#include "economy/date_text.h"
#include "economy/get_time.h"
#include "economy/resources_manager.h"
#include "services/platform_access.h"

namespace triptych {
namespace {
constexpr std::string_view kActiveKey = "INFINITY_ACTIVE";
constexpr std::string_view kGoalKey = "INFINITY_GOAL";
constexpr std::string_view kSecKey = "INFINITY_SEC";
constexpr std::string_view kTickWhenOutKey = "isTickWhenOut";
constexpr std::string_view kCloseKey = "INFINITY_timer_close";
constexpr std::string_view kIncomeKey = "incomeTime";

int Get(std::string_view key) { return platform_access::GetInt(key, 0); }
void Set(std::string_view key, int value) { platform_access::SetInt(key, value); }
}  // namespace

InfiniteHeartsTimer& InfiniteHeartsTimer::Instance() {
  static InfiniteHeartsTimer* timer = new InfiniteHeartsTimer();  // lives until the process ends
  return *timer;
}

// Active, goal, seconds and the tick-when-out flag are read from the store on each call, so a loop
// sees a change made by another method at its next check.
bool InfiniteHeartsTimer::Active() const { return Get(kActiveKey) == 1; }
int InfiniteHeartsTimer::goal() const { return Get(kGoalKey); }
int InfiniteHeartsTimer::currentSec() const { return Get(kSecKey); }
bool InfiniteHeartsTimer::isTickWhenOut() const { return Get(kTickWhenOutKey) == 1; }

void InfiniteHeartsTimer::StartTimer(int val, bool tickWhenOut) {
  if (Active()) return;
  Set(kActiveKey, 1);
  // Cleared before StartLoop, because Loop returns on its first pass while Closed is set.
  Closed = false;
  Set(kGoalKey, val);
  Set(kSecKey, 0);
  Set(kTickWhenOutKey, tickWhenOut ? 1 : 0);
  StartLoop();
}

void InfiniteHeartsTimer::StartLoop() {
  // Set before the launch, so if the loop ends the period at once, the false written by ResetTimer
  // is not overwritten here.
  TimerStarted = true;
  // The raised number retires an older loop still waiting in its delay: it wakes, sees another
  // generation and returns without counting.
  if (!platform_access::RunDetached(Loop(++generation_))) TimerStarted = false;
}

// One pass checks the goal, raises Tick, waits a second and counts it. With goal 3 the ticks are
// 3, 2, 1; the next pass finds 3 >= 3 and calls ResetTimer, so no tick of 0 is raised.
engine::Task<> InfiniteHeartsTimer::Loop(int generation) {
  Started.Invoke();
  while (generation == generation_) {
    // Tested with >= because the catch-up in ContinueTimer can carry the seconds past the goal.
    if (currentSec() >= goal()) {
      ResetTimer();
      co_return;
    }
    if (Closed || !Active()) co_return;
    Tick.Invoke(SecondsLeft());
    co_await engine::Delay(1000);
    // Tested again before the write: a loop stopped during the wait would otherwise add a second
    // beside its successor.
    if (generation != generation_) co_return;
    // Out of focus, a period that doesn't tick when out keeps looping and repeats the same Tick
    // value.
    if (isTickWhenOut() || isFocus) Set(kSecKey, currentSec() + 1);
  }
}

void InfiniteHeartsTimer::ResetTimer() {
  TimerStarted = false;
  ++generation_;
  Set(kActiveKey, 0);
  Set(kSecKey, 0);
  // The flag is cleared before Ended is raised, so its listeners already read normal hearts.
  ResourcesManager::Instance().SetNormalHearts();
  Ended.Invoke();
}

void InfiniteHeartsTimer::CheckInfinity() {
  if (Active()) ContinueTimer();
}

void InfiniteHeartsTimer::ContinueTimer() {
  Closed = false;
  if (TimerStarted) return;  // this process's loop still counts
  if (isTickWhenOut()) {
    // The time since the last Close is counted as played. A clock set back gives a negative span,
    // which counts as 0. With 100 of 300 seconds stored and 250 away, 350 is stored and the new
    // loop ends the period on its first pass.
    const auto away = std::chrono::duration_cast<std::chrono::seconds>(
        GetTime::CurrentTime() - date_text::Read(kCloseKey, GetTime::CurrentTime()));
    Set(kSecKey, currentSec() + static_cast<int>(std::max<long long>(0, away.count())));
  }
  StartLoop();
}

void InfiniteHeartsTimer::Close() {
  // The loop stops now, so the next screen resumes the stored seconds in a fresh loop.
  date_text::Write(kCloseKey, GetTime::CurrentTime());
  // The active flag, goal and seconds stay stored; only the loop stops, so ContinueTimer can pick
  // the period up.
  Closed = true;
  TimerStarted = false;
  ++generation_;
}

void InfiniteHeartsTimer::CheckDaily() {
  const auto now = GetTime::CurrentTime();
  const auto last = date_text::Read(kIncomeKey, date_text::Earliest());
  if (date_text::LocalDay(now) != date_text::LocalDay(last)) {
    // Must come first: StartTimer, reached through SetInfiniteHearts, returns without effect while
    // a period is active.
    ResetTimer();
    ResourcesManager::Instance().SetInfiniteHearts(DAILY_SECONDS, false);
  }
  date_text::Write(kIncomeKey, now);
}

}  // namespace triptych
