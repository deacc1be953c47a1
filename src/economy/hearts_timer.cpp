// The heart regeneration countdown and its catch-up after absence.

#include "economy/hearts_timer.h"

#include "economy/date_text.h"
#include "economy/get_time.h"
#include "economy/resources_manager.h"
#include "services/platform_access.h"

namespace triptych {
namespace {
constexpr std::string_view kCloseKey = "timer_close";
constexpr std::string_view kSecondsKey = "secBeforeClose";
}  // namespace

HeartsTimer& HeartsTimer::Instance() {
  static HeartsTimer* timer = new HeartsTimer();  // lives until the process ends
  return *timer;
}

HeartsTimer::HeartsTimer() : Closed(true), focusOffTime_(GetTime::CurrentTime()) {}

void HeartsTimer::Open() {
  Closed = false;
  AddHeartsAfterAway(date_text::Read(kCloseKey, GetTime::CurrentTime()));
}

void HeartsTimer::AddHeartsAfterAway(std::chrono::system_clock::time_point since) {
  // Whole seconds away, towards zero; a clock set back gives a negative count, which takes
  // regular hearts away (never below 0) and makes the next heart take longer.
  const auto away =
      std::chrono::duration_cast<std::chrono::seconds>(GetTime::CurrentTime() - since);
  const long long s = away.count();
  auto& resources = ResourcesManager::Instance();
  resources.AddHeartsThreshold(static_cast<int>(s / INTERVAL), true);
  currentSec = static_cast<int>(s % INTERVAL) + platform_access::GetInt(kSecondsKey, 0);
  if (resources.Hearts() >= ResourcesManager::HeartsCap()) currentSec = 0;
}

void HeartsTimer::StartTimer() {
  if (ResourcesManager::Instance().Hearts() >= ResourcesManager::HeartsCap() || Active) return;
  Started.Invoke();
  Active = true;
  if (!platform_access::RunDetached(Loop(++generation_))) Active = false;
}

engine::Task<> HeartsTimer::Loop(int generation) {
  while (generation == generation_) {
    if (currentSec >= INTERVAL) {
      Ring();
      co_return;
    }
    if (Closed || !Active) co_return;
    Tick.Invoke(INTERVAL - 1 - currentSec);
    ++currentSec;
    co_await engine::Delay(1000);
  }
}

void HeartsTimer::Ring() {
  currentSec = 0;
  Active = false;
  ++generation_;
  ResourcesManager::Instance().AddHeartsThreshold(1, true);
  StartTimer();
}

void HeartsTimer::ResetTimer() {
  Active = false;
  currentSec = 0;
  ++generation_;
  Ended.Invoke();
}

void HeartsTimer::Close() {
  // The loop ends here rather than at its next step, so the next main screen starts a
  // fresh one from the stored seconds instead of finding a loop that is marked running
  // but no longer counts.
  Closed = true;
  Active = false;
  ++generation_;
  date_text::Write(kCloseKey, GetTime::CurrentTime());
  platform_access::SetInt(kSecondsKey, currentSec);
}

void HeartsTimer::FocusOff() {
  // Away from the game nothing counts; the catch-up on return adds the time away once.
  focusOffTime_ = GetTime::CurrentTime();
  platform_access::SetInt(kSecondsKey, currentSec);
  if (Active) {
    Active = false;
    ++generation_;
    resumeOnFocus_ = true;
  }
}

void HeartsTimer::FocusOn() {
  AddHeartsAfterAway(focusOffTime_);
  focusOffTime_ = GetTime::CurrentTime();
  if (resumeOnFocus_ && !Closed) StartTimer();
  resumeOnFocus_ = false;
}

}  // namespace triptych
