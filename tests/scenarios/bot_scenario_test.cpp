// The auto-player on the headless game: a level it always loses is played once and then
// MaxAttempts times more before it moves on, what it recorded survives the scene loads in
// "Stats.json", and its window shows a row per level and jumps to the one touched.

#include <gtest/gtest.h>

#include "bot/dummy_machine.h"
#include "bot/stat_cell.h"
#include "bot/statistic_book.h"
#include "core/game_manager.h"
#include "economy/resources_manager.h"
#include "headless_game.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/ui_manager.h"
#include "services/platform_access.h"

namespace triptych::testing {
namespace {

class BotScenarioTest : public HeadlessGame {
 protected:
  void SetUp() override {
    HeadlessGame::SetUp();
    DummyMachine::Active = false;
    DummyMachine::WithReturnOnLose = false;
    DummyMachine::MaxAttempts = 3;
    DummyMachine::CurrentAttempt = 0;
  }
  void TearDown() override {
    DummyMachine::Active = false;
    HeadlessGame::TearDown();
  }
  std::string TextOf(const std::string& path) const {
    engine::GameObject* g = Find(path);
    auto* t = g != nullptr ? g->GetComponentInChildren<engine::Text>(true) : nullptr;
    return t != nullptr ? t->text : "<none>";
  }
  DummyMachine& Machine() { return *Find("Bot/DummyMachine")->GetComponent<DummyMachine>(); }
  LevelStatistic Saved(int level) {
    for (const LevelStatistic& s : StatisticBook::Load(folder, 0).Stats) {
      if (s.Name == level) return s;
    }
    return {level, 0, 0, 0};
  }
};

// Restarting after a loss, or continuing for coins: either way four lost attempts, then on.
class BotRetries : public BotScenarioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BotRetries, ALevelAlwaysLostIsPlayedFourTimesThenTheNextOneIsWon) {
  const bool continues = GetParam();
  // Eight different faces in a tray of seven: lost whatever the taps.
  WriteLevel(12, OneStageLevel(RowStage("ABCDEFGH")));
  WriteLevel(13, OneStageLevel(RowStage("AAA")));
  Play(12, true);
  ResourcesManager::Instance().SetHearts(ResourcesManager::HEARTS_THRESHOLD);
  ResourcesManager::Instance().SetCoins(1000);
  DummyMachine::counters = {};
  DummyMachine::WithReturnOnLose = continues;
  Machine().StartMachine();
  EXPECT_TRUE(Shown("Bot/BlockInput")) << "the player's hands are off while the bot plays";
  EXPECT_EQ(TextOf("Bot/BotChip"), "Stop");
  ASSERT_TRUE(RunUntil([] { return GameManager::Level() == 13; }, 200));
  EXPECT_EQ(DummyMachine::CurrentAttempt, 0);
  EXPECT_EQ(Saved(12), (LevelStatistic{12, 4, 0, 4}));
  if (continues) {
    EXPECT_EQ(DummyMachine::counters.continues, 3);
    EXPECT_EQ(DummyMachine::counters.continueCoins, 80 + 100 + 120);
    EXPECT_EQ(platform_access::GetInt("LevelAttempt12", 0), 0) << "never given up";
  } else {
    EXPECT_EQ(DummyMachine::counters.continues, 0);
    // Three restarts counted as failed attempts, as giving up does; the move on does not.
    EXPECT_EQ(platform_access::GetInt("LevelAttempt12", 0), 3);
  }
  ASSERT_TRUE(RunUntil([] { return GameManager::Level() == 14; }, 60));
  EXPECT_EQ(Saved(13), (LevelStatistic{13, 1, 1, 0}));
  EXPECT_TRUE(DummyMachine::Active) << "the bot stays on across the scene loads";
}

INSTANTIATE_TEST_SUITE_P(Bot, BotRetries, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "continue" : "restart"; });

// On the start window without a heart the bot cannot begin the level: it stops and gives
// the player the game back, instead of pressing on with the input blocked for ever.
TEST_F(BotScenarioTest, OnTheStartWindowWithoutHeartsItStopsAndHandsBackTheInput) {
  WriteLevel(12, OneStageLevel(RowStage("AAA")));
  StartWindowOf(12, true);
  ResourcesManager& resources = ResourcesManager::Instance();
  resources.SetIsInfiniteHearts(false);
  resources.SetHearts(0);
  Machine().StartMachine();
  ASSERT_TRUE(RunUntil([] { return !DummyMachine::Active; }, 10));
  EXPECT_FALSE(UIManager::Instance()->started) << "no level begun without a heart";
  EXPECT_EQ(Saved(12).Attempts, 0);
  EXPECT_FALSE(Shown("Bot/BlockInput"));
  EXPECT_EQ(TextOf("Bot/BotChip"), "BOT");
}

TEST_F(BotScenarioTest, WindowRowsTheCurrentLevelInMagentaAndATouchedRowIsPlayed) {
  Statistic stats;
  StatisticBook::WriteStat(stats, 6, true);
  StatisticBook::WriteStat(stats, 6, false);
  StatisticBook::WriteStat(stats, 6, false);
  StatisticBook::WriteStat(stats, 4, true);
  ASSERT_TRUE(StatisticBook::Save(folder, stats));
  Play(6, true);
  EXPECT_FALSE(Shown("Bot/MachineWindow"));
  EXPECT_FALSE(Shown("Bot/BlockInput"));
  TapObject(*Find("Bot/BotChip"));
  Run(0.3);
  ASSERT_TRUE(Shown("Bot/MachineWindow"));
  auto rows = Find("Bot/MachineWindow/Panel/Stats/Content")->GetComponentsInChildren<StatCell>();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->level, 4) << "sorted by level";
  EXPECT_FALSE(rows[0]->current());
  EXPECT_TRUE(rows[1]->current());
  EXPECT_EQ(rows[1]->background->color, StatCell::kCurrent);
  EXPECT_EQ(rows[1]->Winrate->text, "33%");
  EXPECT_EQ(rows[1]->Attempts->text, "3");
  Shot("bot_window.png");
  TapObject(rows[0]->gameObject());
  ASSERT_TRUE(WaitForPlay());
  EXPECT_EQ(GameManager::Level(), 4);
  EXPECT_FALSE(DummyMachine::Active);
}

}  // namespace
}  // namespace triptych::testing
