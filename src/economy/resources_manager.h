#pragma once
// The single owner of every countable thing the player holds: hearts (regular and bought),
// coins, the three booster stocks, stars, paints and the infinite-hearts flag. Nothing is
// cached: every read and write goes straight to the settings store.

#include <functional>
#include <string_view>

#include "economy/prefs_names.h"
#include "services/service_event.h"

namespace triptych {

class ResourcesManager {
 public:
  static constexpr int RELEASE_COST = 60;
  static constexpr int RELEASELAST_COST = 20;
  static constexpr int REFRESH_COST = 30;
  static constexpr int HEARTS_THRESHOLD = 7;  // the cap while the hearts perk is active
  static constexpr int BASE_HEARTS_CAP = 5;   // the cap without it

  // The calls into the heart timers: the shared timers unless a test installs others.
  struct TimerHooks {
    std::function<void()> startHeartsTimer;             // HeartsTimer.StartTimer()
    std::function<void()> resetHeartsTimer;             // HeartsTimer.ResetTimer()
    std::function<void(int, bool)> startInfiniteTimer;  // InfiniteHeartsTimer.StartTimer
  };

  // Created on first use, kept for the life of the process.
  static ResourcesManager& Instance();

  // The hearts cap: regeneration and win refunds fill regular hearts up to it. The perks
  // decide it (SetHeartsCapSource); without a source it is HEARTS_THRESHOLD.
  static int HeartsCap();
  static void SetHeartsCapSource(std::function<int()> source);

  // Raised after the changes that announce themselves (see each operation).
  ServiceEvent<> SomethingChanged;

  void SetTimerHooks(TimerHooks hooks) { timers_ = std::move(hooks); }
  static TimerHooks SharedTimers();

  // Stored amounts (read and written on every access).
  int hearts() const;
  void SetHearts(int value);
  int boughtHearts() const;
  void SetBoughtHearts(int value);
  int Hearts() const { return hearts() + boughtHearts(); }  // what is shown and tested
  int coins() const;
  void SetCoins(int value);
  int Coins() const { return coins(); }
  int ReleaseAmount() const;
  void SetReleaseAmount(int value);
  int ReleaseLastAmount() const;
  void SetReleaseLastAmount(int value);
  int RefreshAmount() const;
  void SetRefreshAmount(int value);
  int StarsAmount() const;
  void SetStarsAmount(int value);
  int PaintsAmount() const;
  void SetPaintsAmount(int value);
  bool isInfiniteHearts() const;
  void SetIsInfiniteHearts(bool value);

  // Hearts.
  void SpendHearts(int val, bool needLog);
  void AddHearts(int val);
  void AddHeartsThreshold(int val, bool log);
  void SetInfiniteHearts(int val, bool tickWhenOut);
  void SetNormalHearts();

  // Coins. `placement` names where they went ("reborn", "buy_heart", "clean_booster",
  // "back_booster", "mix_booster") for the "money_spend" report.
  void SpendCoins(int val, std::string_view placement);
  void AddCoins(int val, bool log);

  // Booster stocks (no event: the booster bar redraws itself).
  void AddRelease(int val);
  void AddReleaseLast(int val);
  void AddRefresh(int val);
  void SpendRelease(int val);
  void SpendReleaseLast(int val);
  void SpendRefresh(int val);

  // Stars and paints.
  void AddStars(int val);
  void SpendStars(int val);
  void AddPaints(int val, bool log);
  void SpendPaints(int val, bool log);

 private:
  ResourcesManager() = default;
  static int Read(PrefsNames name);
  static void Write(PrefsNames name, int value);
  // Subtracts when the stock holds at least `val`; false (nothing changed) otherwise.
  static bool SpendFrom(PrefsNames name, int val);
  void StartHeartsTimer() const;
  void ResetHeartsTimer() const;

  TimerHooks timers_;
};

}  // namespace triptych
