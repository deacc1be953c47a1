// The endless board through presses on the headless engine: triples score with the combo
// multiplier, a mismatched tile breaks the selection, the column closes up under a vanished
// tile, waves and speed-ups come on time, and a run nobody plays is lost once at the red
// line with its records stored and reported.

#include <cmath>

#include "economy/resources_manager.h"
#include "endless/coins_lerper.h"
#include "endless/endless_effect.h"
#include "endless/endless_time.h"
#include "endless/endless_ui.h"
#include "endless_game.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "screens/rewarded_ad_panel.h"
#include "services/platform_access.h"
#include "tutorials/endless_tutoriual.h"

namespace triptych::testing {
namespace {

class EndlessBoardTest : public EndlessGame {
 protected:
  void Escape() {
    game->service<engine::Input>()->keyboard().Press(engine::Key::Escape);
    game->Step();
    game->service<engine::Input>()->keyboard().Release(engine::Key::Escape);
    Run(0.5);
  }
};

TEST_F(EndlessBoardTest, StartCountsTwoWavesAtOnceAndTheThirdAsSoonAsTheBoardMoves) {
  OpenEndless();
  MainController& c = Controller();
  EXPECT_EQ(c.wavesCount, 2);
  EXPECT_EQ(c.rowCount(), 4 * MainController::COLUMNS);
  Run(0.4);  // the start routine's 0.3 s, then the first step begins
  EXPECT_EQ(c.wavesCount, 3);
  EXPECT_EQ(c.rowCount(), 5 * MainController::COLUMNS);
  EXPECT_EQ(MainController::TodayAttempts(), 1);
  EXPECT_TRUE(MainController::wasEndless);
  EXPECT_FALSE(Shown("Canvas/StartButton"));
}

TEST_F(EndlessBoardTest, ConsecutiveTriplesScoreWithTheMultiplierWhateverTheirNumbers) {
  OpenEndless();
  MainController& c = Controller();
  Run(5.0);  // a third row has come out from under the header
  std::vector<EndlessCard*> tiles = Choosable();
  ASSERT_GE(tiles.size(), 21u);
  tiles.resize(21);
  const int expected[] = {3, 9, 18, 30, 45, 60, 75};
  for (int t = 0; t < 7; ++t) {
    std::vector<EndlessCard*> triple(tiles.begin() + 3 * t, tiles.begin() + 3 * t + 3);
    Number(triple, 3 + t % 2);  // numbers out of the deal, changing from triple to triple
    for (EndlessCard* card : triple) Press(card);
    EXPECT_EQ(c.pointsCount, expected[t]) << "triple " << t;
    for (EndlessCard* card : triple) EXPECT_TRUE(card->isDestroyed);
  }
  EXPECT_EQ(c.Chooser->multiplier, 5);
  EXPECT_TRUE(audio->Played("core_tap"));
  Run(0.3);
  EXPECT_TRUE(audio->Played("core_get3"));
  EXPECT_EQ(game->scenes().activeScene().Find("Canvas/Header/Score/Label") != nullptr, true);
}

TEST_F(EndlessBoardTest, AnotherNumberBreaksTheSelectionAndTheCombo) {
  OpenEndless();
  MainController& c = Controller();
  std::vector<EndlessCard*> tiles = Choosable();
  Number({tiles[0], tiles[1], tiles[2]}, 5);
  for (int i = 0; i < 3; ++i) Press(tiles[i]);
  ASSERT_EQ(c.pointsCount, 3);
  ASSERT_EQ(c.Chooser->multiplier, 2);
  Number({tiles[3], tiles[4], tiles[6], tiles[7]}, 6);
  Number({tiles[5]}, 7);
  Press(tiles[3]);
  Press(tiles[4]);
  EXPECT_TRUE(tiles[3]->chosen && tiles[4]->chosen);
  EXPECT_TRUE(tiles[3]->GlowRight->gameObject().activeSelf() ||
              tiles[3]->Glow->gameObject().activeSelf());
  Press(tiles[5]);  // a 7 among the 6s
  EXPECT_FALSE(tiles[3]->chosen || tiles[4]->chosen);
  for (EndlessCard* t : {tiles[3], tiles[4]}) {
    EXPECT_FALSE(t->Glow->gameObject().activeSelf() || t->GlowRight->gameObject().activeSelf() ||
                 t->GlowDown->gameObject().activeSelf());
  }
  EXPECT_EQ(c.Chooser->multiplier, 1);
  ASSERT_NE(c.Chooser->row(), nullptr);
  EXPECT_EQ(c.Chooser->row()->index, 7);
  EXPECT_EQ(c.Chooser->row()->amount(), 1);
  // The next triple starts the combo again at 3.
  Number({tiles[6], tiles[7]}, 7);
  Press(tiles[6]);
  Press(tiles[7]);
  EXPECT_EQ(c.pointsCount, 6);
}

TEST_F(EndlessBoardTest, NeighboursShareOneJoinedFrame) {
  OpenEndless();
  MainController& c = Controller();
  EndlessCard* a = c.CardsColumns[2][0];  // lowest of column 2
  EndlessCard* right = c.CardsColumns[3][0];
  EndlessCard* above = c.CardsColumns[2][1];
  Number({a, right, above}, 6);
  Press(a);
  EXPECT_TRUE(a->Glow->gameObject().activeSelf());
  Press(right);
  EXPECT_TRUE(a->GlowRight->gameObject().activeSelf());
  EXPECT_FALSE(a->Glow->gameObject().activeSelf());
  EXPECT_FALSE(right->Glow->gameObject().activeSelf() ||
               right->GlowRight->gameObject().activeSelf());
  c.Chooser->row()->Reset();
  c.Chooser->Reset();
  Press(above);
  Press(a);
  EXPECT_TRUE(above->GlowDown->gameObject().activeSelf());
  EXPECT_FALSE(a->Glow->gameObject().activeSelf() || a->GlowDown->gameObject().activeSelf());
}

TEST_F(EndlessBoardTest, TheNewestTileOfAColumnAndABlockedTileCannotBeChosen) {
  OpenEndless();
  Run(0.4);
  MainController& c = Controller();
  EndlessCard* newest = c.CardsColumns[0].back();
  ASSERT_EQ(newest->pos.y, 0);
  newest->Chose();
  EXPECT_FALSE(newest->chosen);
  EXPECT_EQ(c.Chooser->row(), nullptr);
  EndlessCard* low = c.CardsColumns[1][0];
  low->Block();
  Press(low);
  EXPECT_FALSE(low->chosen);
  EXPECT_TRUE(audio->Played("core_tap"));  // the press still sounds
}

TEST_F(EndlessBoardTest, ADragAcrossThreeEqualTilesIsATripleAndEndsTheDrag) {
  OpenEndless();
  MainController& c = Controller();
  Run(6.0);
  // One triple first, so the counters show a run under way.
  Number({c.CardsColumns[0][0], c.CardsColumns[6][0], c.CardsColumns[3][1]}, 4);
  Press(c.CardsColumns[0][0]);
  Press(c.CardsColumns[6][0]);
  Press(c.CardsColumns[3][1]);
  Run(0.7);
  std::vector<EndlessCard*> row{c.CardsColumns[1][0], c.CardsColumns[2][0], c.CardsColumns[3][0],
                                c.CardsColumns[4][0]};
  Number(row, 6);
  // Half-way through the stroke: two tiles chosen, one frame joining them.
  auto* input = game->service<engine::Input>();
  engine::Camera* camera = engine::Camera::Main(game->scenes());
  auto at = [&](EndlessCard* card) {
    return camera->WorldToScreenPoint(card->transform().position());
  };
  input->InjectPointerDown(at(row[0]));
  game->Step();
  input->InjectPointerMove(at(row[1]));
  game->Step();
  EXPECT_TRUE(row[0]->chosen && row[1]->chosen);
  EXPECT_TRUE(row[0]->GlowRight->gameObject().activeSelf());
  Shot("endless_drag.png");
  input->InjectPointerMove(at(row[2]));
  game->Step();
  EXPECT_EQ(c.pointsCount, 3 + 6);
  input->InjectPointerMove(at(row[3]));
  game->Step();
  input->InjectPointerUp(at(row[3]));
  game->Step();
  // The drag stopped collecting after the triple: the fourth tile is not chosen.
  EXPECT_FALSE(row[3]->chosen);
  // After a tap the press flag stays up, yet a mouse passing over tiles without a button
  // held chooses nothing.
  EndlessCard* tapped = c.CardsColumns[6][0];
  EndlessCard* other = c.CardsColumns[5][0];
  Number({tapped, other}, 5);
  Press(tapped);
  ASSERT_TRUE(tapped->chosen);
  input->InjectPointerMove(at(other));
  game->Step();
  EXPECT_FALSE(other->chosen);
}

TEST_F(EndlessBoardTest, ATripleInTheMiddleOfAColumnPullsUpTheTilesBelowIt) {
  OpenEndless();
  MainController& c = Controller();
  Run(0.4);
  auto& column = c.CardsColumns[4];
  ASSERT_EQ(column.size(), 5u);
  EndlessCard* low = column[0];
  EndlessCard* middle = column[1];
  EndlessCard* upper = column[2];
  const float h = c.tileHeight();
  const float upperLocal = upper->transform().localPosition.y;
  Number({middle, c.CardsColumns[0][0], c.CardsColumns[6][2]}, 7);
  Press(middle);
  Press(c.CardsColumns[0][0]);
  Press(c.CardsColumns[6][2]);
  ASSERT_EQ(c.pointsCount, 3);
  Run(0.8);  // 0.2 s before the column closes up, 0.4 s of tween
  ASSERT_EQ(column.size(), 4u);
  EXPECT_EQ(column[0], low);
  EXPECT_EQ(low->pos.y, 3);
  // Contiguous under the top tile again; the tiles above the gap stayed where they were.
  for (std::size_t k = 0; k + 1 < column.size(); ++k) {
    EXPECT_NEAR(column[k + 1]->transform().position().y - column[k]->transform().position().y, h,
                0.02f);
  }
  EXPECT_FLOAT_EQ(upper->transform().localPosition.y, upperLocal);
}

TEST_F(EndlessBoardTest, NumbersComeIntoPlayAtTheirWavesUpToTheFacesThereAre) {
  OpenEndless(false, false);
  MainController& c = Controller();
  ASSERT_EQ(c.initer.maxValue, 3);
  struct Step {
    int wave;
    int numbers;
  };
  const Step steps[] = {{14, 3}, {15, 4}, {29, 4},  {30, 5}, {50, 6},
                        {70, 7}, {99, 7}, {100, 8}, {130, 8}};
  for (const Step& s : steps) {
    while (c.wavesCount < s.wave) c.IncreaseWaves();
    EXPECT_EQ(c.initer.maxValue, s.numbers) << "wave " << s.wave;
  }
  EXPECT_EQ(c.initer.sprites.size(), 8u);
}

TEST_F(EndlessBoardTest, GoldIsOneCoinPerTwentyWavesAndAtLeastOne) {
  const std::pair<int, int> cases[] = {{0, 1},  {39, 1}, {40, 2},  {45, 2},
                                       {59, 2}, {60, 3}, {200, 10}};
  for (auto [waves, gold] : cases) EXPECT_EQ(MainController::GoldFor(waves), gold) << waves;
}

TEST_F(EndlessBoardTest, StepsShortenEveryTwentySecondsAndDoubleSpeedHalvesTheRealTime) {
  OpenEndless();
  MainController& c = Controller();
  // Four steps of 4 s start 0.3 s in; the step that ends at 20.3 s is the first 20 s after.
  Run(20.0);
  EXPECT_FLOAT_EQ(c.lerpTime, 4.0f);
  Run(4.5);
  EXPECT_FLOAT_EQ(c.lerpTime, 3.8f);
  const float before = c.cardsHandler->position().y;
  Run(1.0);
  const float normal = before - c.cardsHandler->position().y;
  TapObject("Canvas/Header/SpeedUp");
  EXPECT_FLOAT_EQ(game->time().timeScale(), 2.0f);
  Shot("endless_speed_up.png");
  EXPECT_TRUE(Shown("Canvas/Header/SpeedDown"));
  EXPECT_FALSE(Shown("Canvas/Header/SpeedUp"));
  const float before2 = c.cardsHandler->position().y;
  Run(1.0);
  const float fast = before2 - c.cardsHandler->position().y;
  EXPECT_NEAR(fast / normal, 2.0f, 0.1f);
  TapObject("Canvas/Header/SpeedDown");
  EXPECT_FLOAT_EQ(game->time().timeScale(), 1.0f);
}

TEST_F(EndlessBoardTest, PauseFreezesTheBoardAndTilesIgnorePresses) {
  OpenEndless();
  MainController& c = Controller();
  Run(1.0);
  TapObject("Canvas/Header/Pause");
  EXPECT_EQ(game->time().timeScale(), 0.0f);
  const float y = c.cardsHandler->position().y;
  Run(2.0);
  EXPECT_EQ(c.cardsHandler->position().y, y);
  EndlessCard* tile = Choosable().front();
  Press(tile);
  EXPECT_FALSE(tile->chosen);
  TapObject("Canvas/Header/Pause");
  EXPECT_EQ(game->time().timeScale(), 1.0f);
  Run(0.5);
  EXPECT_LT(c.cardsHandler->position().y, y);
}

TEST_F(EndlessBoardTest, ARunNobodyPlaysIsLostOnceAtTheRedLineAndKeepsOnlyBeatenRecords) {
  platform_access::SetInt("PointsRecord", 50);
  platform_access::SetInt("WavesRecord", 4);
  OpenEndless();
  MainController& c = Controller();
  std::vector<EndlessCard*> tiles = Choosable();
  Number({tiles[0], tiles[1], tiles[2]}, 6);
  for (int i = 0; i < 3; ++i) Press(tiles[i]);
  ASSERT_TRUE(game->StepUntil([&] { return c.lost; }, 60 * 120));
  EXPECT_EQ(game->time().timeScale(), 0.0f);
  EXPECT_TRUE(Shown("Windows/LoseWindow"));
  EXPECT_EQ(audio->PlayCount("core_loose"), 1);
  const int waves = c.wavesCount;
  EXPECT_GE(waves, 8);
  EXPECT_EQ(MainController::PointsRecord(), 50);  // 3 points do not beat 50
  EXPECT_EQ(MainController::WavesRecord(), waves);
  ASSERT_NE(events().Last("endless_mode"), nullptr);
  EXPECT_TRUE(events().Sent("endless_mode", "score", "3"));
  EXPECT_TRUE(events().Sent("endless_mode", "waves", std::to_string(waves)));
  // A lowest tile at the line: the loss test answers again, nothing more happens.
  c.OnLose();
  Run(1.0);
  EXPECT_EQ(audio->PlayCount("core_loose"), 1);
  EXPECT_EQ(events().Count("endless_mode"), 1);
  EXPECT_EQ(c.wavesCount, waves);
  // The window's texts, and the record badge half a second later.
  auto* lose = game->scenes().activeScene().Find("Windows/LoseWindow/Panel");
  ASSERT_NE(lose, nullptr);
  EXPECT_TRUE(Shown("Windows/LoseWindow/Panel/NewRecord"));
  Shot("endless_lost.png");
}

TEST_F(EndlessBoardTest, ALossThatBeatsNoRecordShowsNoBadge) {
  platform_access::SetInt("PointsRecord", 50);
  platform_access::SetInt("WavesRecord", 500);
  OpenEndless();
  ASSERT_TRUE(game->StepUntil([&] { return Controller().lost; }, 60 * 120));
  Run(1.0);
  EXPECT_FALSE(Shown("Windows/LoseWindow/Panel/NewRecord"));
  EXPECT_EQ(MainController::WavesRecord(), 500);
}

TEST_F(EndlessBoardTest, TheCoinShowerFliesWhileTheBoardStandsAndEndsOnTheBalance) {
  platform_access::SetInt("COINS", 10);
  OpenEndless();
  ASSERT_TRUE(game->StepUntil([&] { return Controller().lost; }, 60 * 120));
  ASSERT_EQ(game->time().timeScale(), 0.0f);
  auto* lerper = game->scenes().activeScene().FindComponent<CoinsLerper>();
  const engine::Text* balance = game->scenes().activeScene().FindComponent<EndlessUI>()->coinsText;
  EXPECT_EQ(balance->text, "10");
  ResourcesManager::Instance().AddCoins(3, true);
  bool landed = false;
  game->StartDetached([](bool& done) -> engine::Task<> {
    engine::Task<> shower = CoinsLerper::LerpCoins({540, 1100}, 3);
    co_await shower;
    done = true;
  }(landed));
  Run(0.2);
  EXPECT_EQ(lerper->flying(), 3);
  Run(0.3);
  Shot("endless_coins_flying.png");
  EXPECT_EQ(balance->text, "10");
  Run(0.7);
  EXPECT_EQ(lerper->flying(), 0);
  EXPECT_FALSE(landed);  // the shower settles a moment after the last coin
  ASSERT_TRUE(game->StepUntil([&] { return landed; }, 60));
  EXPECT_EQ(balance->text, "13");
}

TEST_F(EndlessBoardTest, CollectingPaysTheRunsCoinsAndGoesBackToTheMainScreen) {
  platform_access::SetInt("COINS", 10);
  platform_access::SetInt("level", 22);  // a player who has the endless icon
  OpenEndless();
  ASSERT_TRUE(game->StepUntil([&] { return Controller().lost; }, 60 * 120));
  const int gold = Controller().GetGold();
  // The stand-in ad offers double coins; closed before its end it pays nothing and leaves
  // the window as it was.
  ASSERT_TRUE(Shown("Windows/LoseWindow/Panel/CollectWithAd"));
  TapObject("Windows/LoseWindow/Panel/CollectWithAd");
  Run(1.0);
  ASSERT_TRUE(Shown("AdCanvas/RewardedAd/Panel"));
  TapObject("AdCanvas/RewardedAd/Panel/Ad/Panel/Close");
  Run(0.5);
  EXPECT_FALSE(Shown("AdCanvas/RewardedAd/Panel"));
  EXPECT_EQ(platform_access::GetInt("COINS", 0), 10);
  EXPECT_TRUE(Shown("Windows/LoseWindow"));
  EXPECT_EQ(game->scenes().activeSceneIndex(), 2);
  TapObject("Windows/LoseWindow/Panel/Collect");
  TapObject("Windows/LoseWindow/Panel/Collect");  // a second press while leaving: nothing
  EXPECT_EQ(platform_access::GetInt("COINS", 0), 10 + gold);
  // The coins fly to the window's balance first; the main screen comes once they have landed.
  Run(0.3);
  auto* lerper = game->scenes().activeScene().FindComponent<CoinsLerper>();
  ASSERT_NE(lerper, nullptr);
  EXPECT_EQ(lerper->flying(), gold);
  EXPECT_TRUE(audio->Played("core_money"));
  Run(0.8);
  EXPECT_EQ(game->scenes().activeSceneIndex(), 2);
  ASSERT_TRUE(game->StepUntil([&] { return game->scenes().activeSceneIndex() == 1; }, 60 * 5));
  EXPECT_EQ(game->time().timeScale(), 1.0f);
  // The main screen opens the entry panel by itself after a run, over the start window
  // (not straight into the level), and forgets where the player came from.
  game->Step();
  game->Step();
  EXPECT_TRUE(Shown("Windows/EndlessPanel"));
  EXPECT_FALSE(EndlessUI::lostEndless);
  EXPECT_FALSE(MainController::wasEndless);
}

TEST_F(EndlessBoardTest, AnAdWatchedToItsEndPaysTheRunsCoinsTwice) {
  platform_access::SetInt("COINS", 10);
  OpenEndless();
  ASSERT_TRUE(game->StepUntil([&] { return Controller().lost; }, 60 * 120));
  const int gold = Controller().GetGold();
  TapObject("Windows/LoseWindow/Panel/CollectWithAd");
  Run(RewardedAdPanel::SECONDS + 1.0);
  EXPECT_EQ(platform_access::GetInt("COINS", 0), 10 + 2 * gold);
  ASSERT_TRUE(game->StepUntil([&] { return game->scenes().activeSceneIndex() == 1; }, 60 * 5));
}

TEST_F(EndlessBoardTest, EscClosesTheWindowOnTopElsePausesTheRunAndLetsItGoOn) {
  platform_access::SetInt("COINS", 10);
  platform_access::SetInt(EndlessTutoriual::kPassedKey, 1);
  OpenEndless(false, false);
  // Before the run there is nothing to pause.
  Escape();
  EXPECT_EQ(game->time().timeScale(), 1.0f);
  TapObject("Canvas/StartButton");
  ASSERT_TRUE(Controller().started);
  Escape();
  EXPECT_EQ(game->time().timeScale(), 0.0f);
  Escape();
  EXPECT_EQ(game->time().timeScale(), 1.0f);
  // The settings over a paused run: Esc closes them and the run stays paused.
  Escape();
  TapObject("Canvas/Header/Settings");
  Run(0.5);
  ASSERT_TRUE(Shown("Windows/SettingsHandler"));
  Escape();
  EXPECT_FALSE(Shown("Windows/SettingsHandler"));
  EXPECT_EQ(game->time().timeScale(), 0.0f);
  Escape();
  EXPECT_EQ(game->time().timeScale(), 1.0f);
  // The lose window waits for its buttons; the ad over it closes early and pays nothing.
  ASSERT_TRUE(game->StepUntil([&] { return Controller().lost; }, 60 * 120));
  Escape();
  EXPECT_TRUE(Shown("Windows/LoseWindow"));
  TapObject("Windows/LoseWindow/Panel/CollectWithAd");
  Run(1.0);
  ASSERT_TRUE(Shown("AdCanvas/RewardedAd/Panel"));
  Escape();
  EXPECT_FALSE(Shown("AdCanvas/RewardedAd/Panel"));
  EXPECT_TRUE(Shown("Windows/LoseWindow"));
  Escape();
  EXPECT_TRUE(Shown("Windows/LoseWindow"));
  EXPECT_EQ(platform_access::GetInt("COINS", 0), 10);
  EXPECT_EQ(game->scenes().activeSceneIndex(), 2);
}

}  // namespace
}  // namespace triptych::testing
