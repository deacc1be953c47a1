#pragma once
// The perk record Premium/data.info (opened roulette slots, claimed roulettes, the time of
// the next daily coins) and what is paid from it: the daily coins and each roulette's
// prize, once.
//
// What is paid is also marked in the settings store, in the same batch as the coins and
// boosters themselves: a crash between that batch and the record file, or a damaged
// record, never pays a roulette or a day's coins twice.

#include <chrono>
#include <optional>
#include <string>

#include "economy/reward.h"
#include "formats/premium_info.h"
#include "services/service_event.h"

namespace triptych {

class PremiumController {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr int DAILY_GOLD = 50;

  static inline const std::string directory_path = "Premium";
  static inline const std::string file_path = "Premium/data.info";

  // Reads the record, creating it with the initial record when it is missing. A damaged
  // record gives a warning and reads as "nothing opened yet" (the damaged file is kept
  // aside as data.info.damaged).
  static void LoadInfo();
  // Writes the record over the file (also done after every change).
  static void SaveInfo();
  static void CheckNew();
  static void CreateFile();

  // The daily coins: pays DAILY_GOLD when they are due on the trusted clock and moves the
  // next payment to the next 06:00. Returns the coins paid (0: not due, or no trusted time
  // yet). While a time server is configured and has not answered, nothing is paid: the
  // device clock alone never decides a payment then.
  static int CheckGold();
  // When the next daily coins are due.
  static TimePoint NextGoldTime();

  static int SpinnedSlots(int index);
  static void SaveSlot(int index);
  static bool Claimed(int index);
  static void SaveClaimedRoulette(int index);
  // Pays a roulette's prize and marks it claimed, in one batch; false (nothing paid) when
  // it was claimed before or the store refused the batch.
  static bool ClaimRoulette(int index, const Reward& prize);

  // Raised with the coins after the daily coins were paid (the main screen flies them from
  // the perk button to the coin counter).
  static inline ServiceEvent<int> GoldPaid;

  static PremiumInfo LoadedInfo;
  static bool loaded;

 private:
  static std::optional<TimePoint> GoldClock();
};

}  // namespace triptych
