// The perk record and what is paid from it: the daily coins once per trusted day (with the
// device clock set forward and back, with and without a time server), each roulette's prize
// once across restarts, a crash between the payment and the record, a damaged record, the
// record's local dates, and the rules the perks change.

#include "perks/perk_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "economy/resources_manager.h"
#include "formats/format.h"
#include "perk_fixture.h"
#include "perks/perk_rules.h"
#include "perks/perk_time.h"
#include "perks/premium_controller.h"
#include "perks/roulette_prizes.h"

namespace triptych::testing {
namespace {

using PC = PremiumController;

// Drives PremiumController through payments, claims, restarts and clock changes, then compares its
// answers with the stored record and the player's resources. Each test begins without a record at
// 12:00 on 24 December, when a first CheckGold would pay 50. The record file and the resource
// store are separate: two tests roll back or damage the file to show that nothing is paid twice
// even so. Since Restart drops only memory, what still holds after it was kept outside the
// controller. The last two tests check the roulette table by itself.
class PerkRecord : public PerkFixture {
 protected:
  // A file that cannot be opened reads as an empty vector.
  std::vector<std::uint8_t> ReadBack(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Decodes the file itself and not PC::LoadedInfo, so a change that was never saved shows up.
  PremiumInfo FileRecord() const {
    return Format::FromByteArray<PremiumInfo>(ReadBack(PC::file_path));
  }
};

struct DueCase {
  const char* name;
  const char* firstCheck;  // the first start, which pays at once
  const char* next;        // when the next coins are due
};
// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }

class DailyCoinsDue : public PerkRecord, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DailyCoinsDue, PayOnceAndFallDueAtTheNextSixOClock) {
  const DueCase& c = GetParam();
  SetDevice(At(c.firstCheck));
  EXPECT_EQ(PC::CheckGold(), 50) << "a new record pays at once";
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(PC::NextGoldTime(), At(c.next));
  EXPECT_EQ(perk_time::FromRecord(FileRecord().nextPremiumGoldTime), At(c.next))
      << "the next time is in the file at once";
  EXPECT_EQ(PC::CheckGold(), 0);
  // For a first check at 05:30, 05:59 still pays nothing and 06:00 sharp pays: the due moment
  // itself counts. The total is then 50 + 50 = 100.
  SetDevice(At(c.next) - std::chrono::minutes(1));
  EXPECT_EQ(PC::CheckGold(), 0);
  SetDevice(At(c.next));
  EXPECT_EQ(PC::CheckGold(), 50);
  EXPECT_EQ(Coins(), 100);
}

// The two morning rows stand on either side of the boundary. A payment at exactly 06:00 must move
// the due time to the next day; were it left at the same moment, the next check would pay again.
// The last argument turns each name into part of the test name, so names keep to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Perks, DailyCoinsDue,
    ::testing::Values(DueCase{"at_0530_the_same_day", "2026-12-24 05:30", "2026-12-24 06:00"},
                      DueCase{"at_0600_the_next_day", "2026-12-24 06:00", "2026-12-25 06:00"},
                      DueCase{"late_evening", "2026-12-24 23:59", "2026-12-25 06:00"},
                      DueCase{"over_the_year_end", "2026-12-31 12:00", "2027-01-01 06:00"}),
    [](const ::testing::TestParamInfo<DueCase>& p) { return std::string(p.param.name); });

TEST_F(PerkRecord, WithATimeServerTheDeviceClockNeverDecidesAPayment) {
  ConfigureServer();
  std::vector<int> flown;
  // The subscriber refers to a local vector, so nothing may raise GoldPaid between the end of this
  // test and the Clear in TearDown.
  PC::GoldPaid.Subscribe([&flown](int coins) { flown.push_back(coins); });
  EXPECT_EQ(PC::CheckGold(), 0) << "no trusted time yet";
  Serve(At("2026-12-24 12:00"));
  EXPECT_EQ(PC::CheckGold(), 50);

  // Device clock three days ahead: nothing until the server answers, then its day counts.
  Restart();
  SetDevice(At("2026-12-27 12:00"));
  // The restart dropped the trusted time, so this check is refused although the device shows a
  // date past the due time. The server then says 24 December 13:00, still before 25 December
  // 06:00, and the answer stays 0.
  EXPECT_EQ(PC::CheckGold(), 0);
  Serve(At("2026-12-24 13:00"));
  EXPECT_EQ(PC::CheckGold(), 0);
  // And set back a week.
  Restart();
  SetDevice(At("2026-12-17 12:00"));
  Serve(At("2026-12-24 20:00"));
  EXPECT_EQ(PC::CheckGold(), 0);
  // The next trusted day pays, once.
  Restart();
  Serve(At("2026-12-25 06:00"));
  EXPECT_EQ(PC::CheckGold(), 50);
  EXPECT_EQ(PC::CheckGold(), 0);
  EXPECT_EQ(Coins(), 100);
  // Two payments, two events: the checks that returned 0 announced nothing.
  EXPECT_EQ(flown, (std::vector<int>{50, 50}));
}

TEST_F(PerkRecord, WithoutAServerTheClockSetBackPaysNothingMore) {
  EXPECT_EQ(PC::CheckGold(), 50);     // 24 Dec 12:00
  SetDevice(At("2026-12-26 09:00"));  // forward: the 26th is a new day
  // The due times of the 25th and the 26th have both passed, yet one payment is made for them. The
  // next is due on the 27th at 06:00.
  EXPECT_EQ(PC::CheckGold(), 50);
  // The last of these moments is later than the payment at 09:00 but still before the due time on
  // the 27th.
  for (const char* back : {"2026-12-24 12:00", "2026-12-25 07:00", "2026-12-26 10:00"}) {
    SetDevice(At(back));
    Restart();
    EXPECT_EQ(PC::CheckGold(), 0) << back;
  }
  SetDevice(At("2026-12-27 06:00"));
  EXPECT_EQ(PC::CheckGold(), 50);
  EXPECT_EQ(Coins(), 150);
}

TEST_F(PerkRecord, ATrustedClockMendsANextPaymentSetFarAhead) {
  ConfigureServer();
  PremiumInfo ahead = perk_record::Initial(At("2026-12-20 12:00"));
  perk_record::SaveNextGoldTime(ahead, At("2031-01-01 06:00"));
  // The file must be in place before the first call that loads the record.
  WriteFile(PC::file_path, Format::ToByteArray(ahead));
  Serve(At("2026-12-24 12:00"));
  // Nothing is paid, but this check also pulls the due time back from 2031 to the next 06:00 after
  // the trusted time; otherwise the player would wait for years.
  EXPECT_EQ(PC::CheckGold(), 0);
  EXPECT_EQ(PC::NextGoldTime(), At("2026-12-25 06:00"));
  Restart();
  Serve(At("2026-12-25 06:30"));
  EXPECT_EQ(PC::CheckGold(), 50);
}

TEST_F(PerkRecord, APaymentWhoseRecordWasNeverWrittenIsNotPaidAgain) {
  // Loading creates the file, so the copy taken next is a complete record with coins due and no
  // roulette claimed.
  PC::LoadInfo();
  const auto before = ReadBack(PC::file_path);
  ASSERT_EQ(PC::CheckGold(), 50);
  ASSERT_TRUE(PC::ClaimRoulette(2, Reward(60, 0, 0, 0, 3)));
  // The game died after the store's batch, before the record reached the disk.
  WriteFile(PC::file_path, before);
  Restart();
  // By the restored file the coins are due and roulette 2 is open. The refusals have to come from
  // what was stored together with the payment.
  EXPECT_EQ(PC::CheckGold(), 0);
  EXPECT_TRUE(PC::Claimed(2));
  EXPECT_FALSE(PC::ClaimRoulette(2, Reward(60, 0, 0, 0, 3)));
  // 50 daily coins + 60 from the roulette, each counted once.
  EXPECT_EQ(Coins(), 110);
  EXPECT_EQ(ResourcesManager::Instance().RefreshAmount(), 3);
}

TEST_F(PerkRecord, EachRoulettePaysItsWholePrizeOnceAcrossRestarts) {
  PC::SaveSlot(4);
  PC::SaveSlot(4);
  EXPECT_TRUE(PC::ClaimRoulette(4, Reward(30, 0, 2, 0, 0)));
  EXPECT_FALSE(PC::ClaimRoulette(4, Reward(30, 0, 2, 0, 0)));
  auto& r = ResourcesManager::Instance();
  EXPECT_EQ(r.Coins(), 30);
  EXPECT_EQ(r.ReleaseAmount(), 2);
  // The second round also covers whatever the first one left on disk after its refused claim.
  for (int start = 0; start < 2; ++start) {
    Restart();
    EXPECT_EQ(PC::SpinnedSlots(4), 2);
    EXPECT_TRUE(PC::Claimed(4));
    EXPECT_FALSE(PC::Claimed(0));
    EXPECT_FALSE(PC::ClaimRoulette(4, Reward(30, 0, 2, 0, 0)));
  }
  EXPECT_EQ(r.Coins(), 30);
  EXPECT_EQ(FileRecord().claimedRoulettes, (std::vector<std::int32_t>{4}));
  EXPECT_EQ(FileRecord().openedSlots, (std::vector<std::int32_t>{0, 0, 0, 0, 2}));
}

TEST_F(PerkRecord, ADamagedRecordReadsAsNothingOpenedButPaysNothingTwice) {
  PC::SaveSlot(1);
  ASSERT_TRUE(PC::ClaimRoulette(1, Reward(70, 0, 1, 1, 0)));
  ASSERT_EQ(PC::CheckGold(), 50);
  WriteFile(PC::file_path, {0, 1, 0, 0, 0, 255, 255});
  Restart();
  // Restart only marks the record as not loaded; this first question makes the controller read the
  // damaged file, so it must come before the file checks below.
  EXPECT_EQ(PC::SpinnedSlots(1), 0);
  // The unreadable bytes are kept under another name, and a fresh record takes the original place.
  EXPECT_TRUE(std::filesystem::exists(File("Premium/data.info.damaged")));
  EXPECT_EQ(FileRecord().openedSlots, (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
  // The fresh record lists no claims, so this answer comes from outside the file.
  EXPECT_TRUE(PC::Claimed(1));
  EXPECT_EQ(PC::CheckGold(), 0);
  EXPECT_EQ(Coins(), 120);
}

TEST_F(PerkRecord, AFirstStartCreatesTheInitialRecord) {
  PC::LoadInfo();
  const PremiumInfo info = FileRecord();
  EXPECT_FALSE(info.active);
  EXPECT_TRUE(info.boughtIndexes.empty());
  EXPECT_EQ(info.openedSlots, (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
  EXPECT_TRUE(info.claimedRoulettes.empty());
  // The first due time is the moment of creation, which is why a new player's first check pays at
  // once.
  EXPECT_EQ(perk_time::FromRecord(info.nextPremiumGoldTime), At("2026-12-24 12:00"));
  EXPECT_EQ(info.nextPremiumGoldTime.kind, DateTimeKind::Local);
}

TEST_F(PerkRecord, RecordChangesKeepTheirShape) {
  PremiumInfo info;  // as a record from elsewhere may be: no arrays at all
  EXPECT_EQ(perk_record::SpinnedSlots(info, 3), 0);
  EXPECT_FALSE(perk_record::Claimed(info, 3));
  // A missing array is created with all five places before slot 3 is counted.
  perk_record::AddSlot(info, 3);
  EXPECT_EQ(info.openedSlots, (std::vector<std::int32_t>{0, 0, 0, 1, 0}));
  // An array that is too short grows just far enough: {2} becomes {2, 0, 1} when index 2 is
  // counted.
  info.openedSlots = {2};
  perk_record::AddSlot(info, 2);
  EXPECT_EQ(info.openedSlots, (std::vector<std::int32_t>{2, 0, 1}));
  perk_record::AddSlot(info, -1);
  perk_record::AddClaimedRoulettes(info, 2);
  // The second claim of the same roulette adds no second entry.
  perk_record::AddClaimedRoulettes(info, 2);
  EXPECT_EQ(info.claimedRoulettes, (std::vector<std::int32_t>{2}));
}

TEST_F(PerkRecord, RecordDatesAreLocalWallClockAndUtcOrUnsetKindsReadAsTheySay) {
  // In POSIX zone strings the sign is reversed, so -1 lies east of UTC. The next fixture SetUp
  // restores UTC.
  setenv("TZ", "CET-1", 1);  // one hour east of UTC, no daylight saving
  tzset();
  const auto noon = At("2026-12-24 12:00");
  const DateTime local = perk_time::ToRecord(noon);
  EXPECT_EQ(local.kind, DateTimeKind::Local);
  // Noon UTC is 13:00 on the wall, and the ticks hold the wall time, not the UTC time.
  EXPECT_EQ(local.ticks, DateTime::FromSystemTime(At("2026-12-24 13:00")).ticks);
  EXPECT_EQ(perk_time::FromRecord(local), noon);
  // An unset kind is read as local time, the same as Local.
  EXPECT_EQ(perk_time::FromRecord({local.ticks, DateTimeKind::Unspecified}), noon);
  EXPECT_EQ(perk_time::FromRecord(DateTime::FromSystemTime(noon)), noon) << "a UTC time";
  // A 64-bit clock in nanoseconds reaches back only to about 1677, so year 1 does not fit. An
  // overflow could come out as a late date and hold the coins back.
  EXPECT_LT(perk_time::FromRecord({1, DateTimeKind::Local}), At("1700-01-01 00:00"))
      << "0001-01-01: due long ago";
}

TEST_F(PerkRecord, PerksDecideTheHeartsCapAndTheDailyCoins) {
  PerkRules::Install();
  auto& r = ResourcesManager::Instance();
  r.SetHearts(3);
  // 3 + 10 = 13 is cut to the cap of 7; with Health7 switched off, the same sum is cut to 5.
  r.AddHeartsThreshold(10, false);
  EXPECT_EQ(r.Hearts(), 7);
  PerkRules::SetActive(UpgradeType::Health7, false);
  r.SetHearts(3);
  r.AddHeartsThreshold(10, false);
  EXPECT_EQ(r.Hearts(), 5);
  EXPECT_EQ(ResourcesManager::HeartsCap(), 5);
  PerkRules::SetActive(UpgradeType::Gold50, false);
  // The record is new and its coins are due, so the switched-off perk alone accounts for the 0.
  EXPECT_EQ(PC::CheckGold(), 0);
  // Five perks, two of them switched off.
  EXPECT_EQ(PerkRules::ActiveCount(), 3);
}

}  // namespace
}  // namespace triptych::testing

namespace triptych::testing {
namespace {

TEST(RoulettePrizeTable, TheShippedTableHasEveryPerkAndClaimableRoulettes) {
  std::string error;
  const auto table = RoulettePrizes::Load(
      std::filesystem::path(TRIPTYCH_ASSETS) / RoulettePrizes::FOLDER / RoulettePrizes::FILE,
      error);
  // An ASSERT, because the table is dereferenced from here on.
  ASSERT_TRUE(table) << error;
  for (int i = 0; i < UPGRADE_COUNT; ++i) {
    const RoulettePrize& p = (*table)[static_cast<std::size_t>(i)];
    EXPECT_EQ(static_cast<int>(p.perk), i) << "roulette i belongs to perk i";
    // Parse refuses a roulette with more slots than prize kinds, as the first bad table below
    // shows.
    EXPECT_LE(p.slotsAmount, static_cast<int>(p.Rewards().size()));
  }
  // The FreeRefresh roulette: coins and refresh only, two slots.
  EXPECT_EQ((*table)[2].Rewards(),
            (std::vector<RewardAmount>{{SlotReward::GOLD, 60}, {SlotReward::REFRESH, 3}}));
}

struct BadTable {
  const char* name;
  const char* change;  // replaces the first roulette
  const char* error;
};

// Each change stands in for the FreeReturn roulette and rest supplies the other four, so the table
// has its full five entries and the changed one is at fault. "A perk twice" works by repeating the
// Gold50 that opens rest.
TEST(RoulettePrizeTable, ATableThatCouldNotBePlayedIsRefusedWithTheReason) {
  const BadTable cases[] = {
      {"more slots than prize kinds", R"({"perk": "FreeReturn", "slotsAmount": 3, "gold": 5,
        "return": 1})",
       "no more slots than prize kinds"},
      {"no prize", R"({"perk": "FreeReturn", "slotsAmount": 1})", "no more slots"},
      {"a perk twice", R"({"perk": "Gold50", "slotsAmount": 1, "gold": 5})", "names one twice"},
      {"a negative amount", R"({"perk": "FreeReturn", "slotsAmount": 1, "gold": -5})",
       "\"gold\" is not a whole number"},
      {"four slots", R"({"perk": "FreeReturn", "slotsAmount": 4, "gold": 1, "release": 1,
        "return": 1, "refresh": 1})",
       "1 to 3 slots"},
  };
  const std::string rest = R"({"perk": "Gold50", "slotsAmount": 1, "gold": 70},
    {"perk": "FreeRefresh", "slotsAmount": 1, "gold": 60},
    {"perk": "Health7", "slotsAmount": 1, "gold": 90},
    {"perk": "FreeRelease", "slotsAmount": 1, "gold": 30})";
  for (const BadTable& c : cases) {
    std::string error;
    EXPECT_FALSE(RoulettePrizes::Parse(
        std::string(R"({"roulettes": [)") + c.change + "," + rest + "]}", error))
        << c.name;
    // The reason is compared too, since a table refused on other grounds would pass the check
    // above.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  // The four sound roulettes alone are refused for their number.
  EXPECT_FALSE(RoulettePrizes::Parse(R"({"roulettes": [)" + rest + "]}", error));
  EXPECT_NE(error.find("has 4"), std::string::npos) << error;
  // Text that is not complete JSON comes back as a failed parse and must not escape as an
  // exception.
  EXPECT_FALSE(RoulettePrizes::Parse("[1, 2", error));
}

}  // namespace
}  // namespace triptych::testing
