// The perk file against the reference serializer (Mono's BinaryFormatter, the format
// tests' C# peer): a record it wrote is the player's perk state, and the file the game
// writes back after a slot, a claim and a day's coins reads in the peer to those values.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "format_test_helpers.h"
#include "perk_fixture.h"
#include "perks/perk_time.h"
#include "perks/premium_controller.h"

namespace triptych::testing {
namespace {

using PC = PremiumController;

class PerkFilePeer : public PerkFixture {};

TEST_F(PerkFilePeer, APeerRecordIsReadAndOursReadsBackInThePeer) {
  TempDir peer;
  RunPeer("write '" + peer.path.string() + "'");
  // openedSlots {1, 0, 3, 0, 0}, claimed {2, 0}, next coins 2026-12-24 06:00:00.1234567 UTC.
  WriteFile(PC::file_path, ReadBytes(peer.path / "premium_utc.bin"));
  SetDevice(At("2026-12-24 05:00"));
  EXPECT_EQ(PC::SpinnedSlots(0), 1);
  EXPECT_EQ(PC::SpinnedSlots(2), 3);
  EXPECT_TRUE(PC::Claimed(0));
  EXPECT_TRUE(PC::Claimed(2));
  EXPECT_FALSE(PC::Claimed(1));
  EXPECT_EQ(PC::CheckGold(), 0) << "due at 06:00";

  SetDevice(At("2026-12-24 07:00"));
  PC::SaveSlot(1);
  ASSERT_TRUE(PC::ClaimRoulette(1, Reward(70, 0, 1, 1, 0)));
  ASSERT_EQ(PC::CheckGold(), 50);
  const auto ours = peer.path / "ours.info";
  WriteBytes(ours, ReadBytes(File(PC::file_path)));
  std::string printed = RunPeer("read '" + ours.string() + "'");
  // The peer runs in UTC as this test does: the next coins are 25 Dec 06:00, kind Local.
  const std::int64_t next = DateTime::FromSystemTime(At("2026-12-25 06:00")).ticks;
  EXPECT_EQ(printed,
            "PremiumInfo{active=1,boughtIndexes=[2],openedSlots=[1,1,3,0,0],"
            "claimedRoulettes=[2,0,1],nextPremiumGoldTime=" +
                std::to_string(next) + ":2}\n");

  // A record the peer wrote in local time reads as that local time.
  WriteFile(PC::file_path, ReadBytes(peer.path / "premium_local.bin"));
  Restart();
  EXPECT_EQ(PC::SpinnedSlots(0), 0) << "no array in that record";
  EXPECT_EQ(perk_time::FromRecord(PC::LoadedInfo.nextPremiumGoldTime),
            At("2025-01-31 23:59") + std::chrono::seconds(59));
}

}  // namespace
}  // namespace triptych::testing
