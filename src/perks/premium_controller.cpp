// The perk record: load, save, slots, claims and the daily coins.

#include "perks/premium_controller.h"

#include <algorithm>
#include <string>

#include "economy/date_text.h"
#include "economy/get_time.h"
#include "economy/resources_manager.h"
#include "economy/store_batch.h"
#include "formats/format.h"
#include "perks/perk_record.h"
#include "perks/perk_rules.h"
#include "perks/perk_time.h"
#include "platform/log.h"
#include "services/platform_access.h"
#include "services/record_files.h"

namespace triptych {

PremiumInfo PremiumController::LoadedInfo;
bool PremiumController::loaded = false;

namespace {

// The settings-store marks of what was paid: the due time of the daily coins in minutes
// since 1970, and one flag per claimed roulette.
constexpr std::string_view kGoldDueKey = "PremiumGoldDue";
std::string ClaimedKey(int index) { return "PremiumRoulette" + std::to_string(index) + "Claimed"; }

using Minutes = std::chrono::minutes;

PremiumController::TimePoint StoredDue() {
  const int minutes = platform_access::GetInt(kGoldDueKey, 0);
  // Without a stored mark this is the start of 1970, which never holds a payment back; a negative
  // mark is read the same way.
  return PremiumController::TimePoint(Minutes(std::max(0, minutes)));
}

int ToMinutes(PremiumController::TimePoint t) {
  const auto m = std::chrono::duration_cast<Minutes>(t.time_since_epoch()).count();
  // Seconds are cut off, so 90 s gives 1 minute, and the result is kept between 0 and what the
  // store's int can hold.
  return static_cast<int>(std::clamp<long long>(m, 0, INT32_MAX));
}

void EnsureLoaded() {
  if (!PremiumController::loaded) PremiumController::LoadInfo();
}

}  // namespace

void PremiumController::CreateFile() {
  LoadedInfo = perk_record::Initial(GetTime::CurrentTime());
  SaveInfo();
}

void PremiumController::CheckNew() {
  if (!record_files::Exists(file_path)) CreateFile();
}

void PremiumController::LoadInfo() {
  // Set before anything else, because CreateFile below saves through SaveInfo, which writes
  // nothing until this is true.
  loaded = true;
  PerkRules::Install();
  auto bytes = record_files::Read(file_path);
  if (!bytes) {
    CreateFile();
    return;
  }
  // Read into a local first, so a failed read cannot leave LoadedInfo half filled.
  PremiumInfo read;
  std::string error;
  if (!Format::TryFromByteArray(*bytes, read, &error)) {
    engine::log::Warning(file_path + " is damaged, the roulettes read as not opened: " + error);
    // The damaged bytes are put aside before CreateFile writes a fresh record over them.
    record_files::Write(file_path + ".damaged", *bytes);
    CreateFile();
    return;
  }
  LoadedInfo = std::move(read);
}

void PremiumController::SaveInfo() {
  if (!loaded) return;  // nothing read yet: never write the empty record over the player's
  if (!record_files::Write(file_path, Format::ToByteArray(LoadedInfo)))
    engine::log::Warning("the perk record could not be written");
}

// While a configured time source has not answered yet there is no clock, and CheckGold pays
// nothing for now instead of relying on the device's time.
std::optional<PremiumController::TimePoint> PremiumController::GoldClock() {
  if (GetTime::loaded()) return GetTime::CurrentTime();
  if (!platform_access::ConfigString("time_source_url").empty()) return std::nullopt;
  return GetTime::CurrentTime();  // no time server: the device clock is the game's clock
}

PremiumController::TimePoint PremiumController::NextGoldTime() {
  EnsureLoaded();
  // The later of the two marks counts. If the store was committed but the record could not be
  // written, the record still names the old time, and the store's mark prevents a second payment.
  return std::max(perk_time::FromRecord(LoadedInfo.nextPremiumGoldTime), StoredDue());
}

int PremiumController::CheckGold() {
  EnsureLoaded();
  if (!PerkRules::Active(UpgradeType::Gold50)) return 0;
  const auto now = GoldClock();
  if (!now) return 0;
  TimePoint due = NextGoldTime();
  // Counted from now and not from the missed due time, so a player away for several days gets one
  // payment, not one for each day.
  const TimePoint next = date_text::NextSixAm(*now);
  // On Monday at 09:00 the next 06:00 is Tuesday's, so a due time on Thursday is brought back to
  // Tuesday. Without the server's time nothing is mended, as the device clock itself may be off.
  if (GetTime::loaded() && due > next) {
    // Only a clock that was set ahead, here or on another device, puts the next payment
    // beyond the next 06:00; the server's time mends it.
    engine::log::Warning("the next daily perk coins were set beyond the next 06:00; mended");
    due = next;
    perk_record::SaveNextGoldTime(LoadedInfo, next);
    // Both marks have to move, since NextGoldTime takes the later one and would otherwise still
    // return the old time.
    platform_access::SetInt(kGoldDueKey, ToMinutes(next));
    SaveInfo();
  }
  if (*now < due) return 0;
  // The coins and the new due time go into one commit, so that the payment and its mark are stored
  // together. When it fails, the due time in memory is untouched and a later call tries again.
  StoreBatch batch;
  batch.Add(PrefsNames::COINS, DAILY_GOLD);
  batch.Set(kGoldDueKey, ToMinutes(next));
  if (!batch.Commit()) {
    engine::log::Warning("the daily perk coins could not be stored; they stay due");
    return 0;
  }
  // The record follows only after the commit; written earlier, a failed commit would cost the
  // player the day's coins.
  perk_record::SaveNextGoldTime(LoadedInfo, next);
  SaveInfo();
  ResourcesManager::Instance().SomethingChanged.Invoke();
  GoldPaid.Invoke(DAILY_GOLD);
  return DAILY_GOLD;
}

int PremiumController::SpinnedSlots(int index) {
  EnsureLoaded();
  return perk_record::SpinnedSlots(LoadedInfo, index);
}

void PremiumController::SaveSlot(int index) {
  EnsureLoaded();
  perk_record::AddSlot(LoadedInfo, index);
  SaveInfo();
}

bool PremiumController::Claimed(int index) {
  EnsureLoaded();
  // Either mark is enough: the store's flag is committed with the prize, while the record's list
  // is written afterwards and may lag behind.
  return perk_record::Claimed(LoadedInfo, index) ||
         platform_access::GetInt(ClaimedKey(index), 0) == 1;
}

void PremiumController::SaveClaimedRoulette(int index) {
  EnsureLoaded();
  perk_record::AddClaimedRoulettes(LoadedInfo, index);
  SaveInfo();
}

bool PremiumController::ClaimRoulette(int index, const Reward& prize) {
  // A second claim pays nothing and returns false, the same answer as a failed commit.
  if (Claimed(index)) return false;
  StoreBatch batch;
  batch.Add(PrefsNames::COINS, prize.Coins);
  batch.Add(PrefsNames::RELEASE_AMOUNT, prize.Release);
  batch.Add(PrefsNames::RELEASE_LAST_AMOUNT, prize.Return);
  batch.Add(PrefsNames::REFRESH, prize.Refresh);
  // The claimed flag travels in the same batch as the prize, so a stored prize also counts as
  // claimed if the record below is not written.
  batch.Set(ClaimedKey(index), 1);
  if (!batch.Commit()) {
    engine::log::Warning("the prize of perk roulette " + std::to_string(index) +
                         " could not be stored; it can be claimed again");
    return false;
  }
  SaveClaimedRoulette(index);
  // Listeners are told last, when both the resources and the claim have been updated.
  ResourcesManager::Instance().SomethingChanged.Invoke();
  return true;
}

}  // namespace triptych
