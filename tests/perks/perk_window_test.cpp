// The perk window in the main scene of the headless game, played by taps: slots open in
// prize order whichever is tapped, the extra slot leaves, the claim pays the whole prize
// once and a new visit shows the same roulette; closing the window mid-spin; the perk button
// with its stars, from which the day's coins fly.
// Saves the window, a roulette mid-spin, a claimed roulette and the button in three languages.

#include <gtest/gtest.h>

#include "economy/get_time.h"
#include "economy/resources_manager.h"
#include "headless_game.h"
#include "perks/premium_button.h"
#include "perks/premium_controller.h"
#include "perks/premium_roulette.h"
#include "perks/premium_roulette_slot.h"
#include "perks/premium_window.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/app_context.h"
#include "services/localizer.h"

namespace triptych::testing {
namespace {

constexpr const char* kWindow = "Windows/PerkWindow";

class PerkWindowTest : public HeadlessGame {
 protected:
  // The game from its start-up to the main scene of level 4 with the perk window open
  // (play --screen perks): a new visit, as after a restart.
  void OpenPerks() {
    StartGame("perks");
    ASSERT_TRUE(RunUntil([this] { return Window() != nullptr && Window()->isOpen(); }, 12));
    Run(1.5);  // the scene's fade-in is over
  }
  // The start-up, then the main scene of level 4 (`screen` as play --screen).
  void StartGame(const std::string& screen) {
    AppContext context;
    context.assetsDir = TRIPTYCH_ASSETS;
    context.headless = true;
    context.level = 4;
    context.screen = screen;
    GetTime::Reset();
    RegisterScenes(*game, context);
    game->scenes().LoadSceneImmediate(0);
    ASSERT_TRUE(RunUntil([this] { return game->scenes().activeSceneIndex() == 1; }, 12));
  }
  PremiumWindow* Window() const {
    engine::GameObject* g = Find(kWindow);
    return g != nullptr ? g->GetComponent<PremiumWindow>() : nullptr;
  }
  std::string Card(const char* perk) const {
    return std::string(kWindow) + "/Panel/" + perk + "/Roulette";
  }
  PremiumRoulette& Roulette(const char* perk) const {
    return *Find(Card(perk))->GetComponent<PremiumRoulette>();
  }
  PremiumRouletteSlot& Slot(const char* perk, int i) const {
    return *Find(Card(perk) + "/Row/Slot" + std::to_string(i))->GetComponent<PremiumRouletteSlot>();
  }
  void TapSlot(const char* perk, int i) { TapObject(Slot(perk, i).gameObject()); }
  std::string AmountOf(const char* perk, int i) const { return Slot(perk, i).amount->text; }
  void Languages(const std::string& shot) {
    const char* names[] = {"ru", "en", "de"};
    for (int language : {0, 1, 2}) {
      Localizer::Instance()->ChooseLanguage(language);
      Run(0.05);
      Shot(shot + "_" + names[language] + ".png");
    }
    Localizer::Instance()->ChooseLanguage(Localizer::kDefaultLanguage);
  }
};

TEST_F(PerkWindowTest, SlotsShowThePrizesInOrderTheExtraSlotLeavesAndTheClaimPaysOnce) {
  OpenPerks();
  Run(2.5);  // the first day's perk coins fly to the counter
  Languages("perk_window");
  // FreeRefresh: 60 coins and 3 refresh, two slots to open.
  PremiumRoulette& roulette = Roulette("FreeRefresh");
  ASSERT_EQ(roulette.slotsAmount, 2);
  EXPECT_TRUE(Shown(Card("FreeRefresh") + "/Hint"));
  EXPECT_FALSE(Shown(Card("FreeRefresh") + "/Claim"));
  auto& r = ResourcesManager::Instance();
  const int coins = r.Coins();

  TapSlot("FreeRefresh", 2);
  Run(1.5);
  EXPECT_TRUE(audio->Played("Roulette"));
  EXPECT_TRUE(Shown(Card("FreeRefresh") + "/Row/Slot2/Spin"));
  EXPECT_FALSE(Shown(Card("FreeRefresh") + "/Row/Slot2/Question"));
  Languages("perk_roulette_spin");
  TapSlot("FreeRefresh", 2);  // an opened slot takes no tap
  EXPECT_EQ(PremiumController::SpinnedSlots(roulette.Index), 1);
  Run(2.5);
  EXPECT_TRUE(audio->Played("Slot_Win"));
  EXPECT_EQ(AmountOf("FreeRefresh", 2), "+60");
  EXPECT_TRUE(Shown(Card("FreeRefresh") + "/Row/Slot2/Reward"));

  TapSlot("FreeRefresh", 0);
  Run(PremiumRouletteSlot::SPIN_TIME + 1.5);
  EXPECT_EQ(AmountOf("FreeRefresh", 0), "+3");
  EXPECT_FALSE(Shown(Card("FreeRefresh") + "/Row/Slot1")) << "the unopened slot left";
  EXPECT_FLOAT_EQ(Slot("FreeRefresh", 0).transform().localPosition.x, -roulette.slotSpacing / 2);
  EXPECT_FLOAT_EQ(Slot("FreeRefresh", 2).transform().localPosition.x, roulette.slotSpacing / 2);
  EXPECT_FALSE(Shown(Card("FreeRefresh") + "/Hint"));
  ASSERT_TRUE(Shown(Card("FreeRefresh") + "/Claim"));
  EXPECT_EQ(roulette.ClaimButtonText->text, "Claim");
  EXPECT_EQ(r.Coins(), coins) << "nothing paid before the claim";

  TapObject(*Find(Card("FreeRefresh") + "/Claim"));
  EXPECT_EQ(r.Coins(), coins + 60);
  EXPECT_EQ(r.RefreshAmount(), 3);
  EXPECT_EQ(roulette.ClaimButtonText->text, "Claimed");
  EXPECT_FALSE(roulette.ClaimButton->interactable);
  TapObject(*Find(Card("FreeRefresh") + "/Claim"));
  roulette.Claim();  // even a press that gets through
  EXPECT_EQ(r.Coins(), coins + 60);
  Run(0.5);
  Languages("perk_roulette_claimed");

  // A new visit of the main scene (a restart) shows the same roulette, claimed.
  OpenPerks();
  PremiumRoulette& again = Roulette("FreeRefresh");
  EXPECT_TRUE(again.claimed);
  EXPECT_EQ(again.unlockedSlots, 2);
  EXPECT_EQ(AmountOf("FreeRefresh", 0), "+60") << "prizes in order, whatever was tapped";
  EXPECT_EQ(AmountOf("FreeRefresh", 1), "+3");
  EXPECT_FALSE(Shown(Card("FreeRefresh") + "/Row/Slot2"));
  EXPECT_EQ(again.ClaimButtonText->text, "Claimed");
  again.Claim();
  EXPECT_EQ(r.RefreshAmount(), 3);
}

TEST_F(PerkWindowTest, ClosingTheWindowMidSpinKeepsThePrizeAndReopensWithTheSlotOpen) {
  OpenPerks();
  TapSlot("FreeReturn", 1);
  Run(PremiumRouletteSlot::SPIN_TIME + 0.2);
  TapSlot("FreeReturn", 0);
  Run(1.0);
  TapObject(*Find(std::string(kWindow) + "/Panel/Close"));
  EXPECT_FALSE(Shown(kWindow));
  EXPECT_TRUE(audio->Played("pop_up_close"));
  Run(5);
  Window()->Open();
  Run(0.5);
  EXPECT_TRUE(Slot("FreeReturn", 0).opened);
  EXPECT_TRUE(Shown(Card("FreeReturn") + "/Row/Slot0/Reward"));
  EXPECT_FALSE(Shown(Card("FreeReturn") + "/Row/Slot0/Spin"));
  EXPECT_EQ(AmountOf("FreeReturn", 0), "+5");
  EXPECT_FALSE(Shown(Card("FreeReturn") + "/Row/Slot2"));
  EXPECT_TRUE(Shown(Card("FreeReturn") + "/Claim"));
  EXPECT_EQ(PremiumController::SpinnedSlots(Roulette("FreeReturn").Index), 2);
  // All prizes shown: the last slot is gone, and no tap opens a third.
  Roulette("FreeReturn").slots[2]->Spin();
  EXPECT_EQ(PremiumController::SpinnedSlots(Roulette("FreeReturn").Index), 2);
}

TEST_F(PerkWindowTest, TheHomeViewsPerkButtonShowsFiveStarsAndTheDaysCoinsFlyFromIt) {
  StartGame("");
  ASSERT_TRUE(RunUntil(
      [] { return UIManager::Instance() != nullptr && UIManager::Instance()->chestsChecked(); },
      12));
  const char* button = "Start/StartWindow/PerkButton";
  ASSERT_TRUE(Shown(button));
  int lit = 0;
  for (const auto& star : Find(button)->GetComponent<PremiumButton>()->stars)
    lit += star->activeInHierarchy() ? 1 : 0;
  EXPECT_EQ(lit, 5);
  EXPECT_EQ(ResourcesManager::Instance().Coins(), PremiumController::DAILY_GOLD);
  EXPECT_GT(UIManager::Instance()->flying(), 0) << "the day's coins are in the air";
  Run(3.0);
  EXPECT_EQ(UIManager::Instance()->flying(), 0);
  Languages("perk_button");
  TapObject(*Find(button));
  Run(0.5);
  EXPECT_TRUE(Window()->isOpen());
  EXPECT_TRUE(audio->Played("pop_up_open"));
  lit = 0;
  for (const auto& star : Window()->stars) lit += star->activeInHierarchy() ? 1 : 0;
  EXPECT_EQ(lit, 5) << "the window's stars too";
  // The stars sit clear above the first card, and the last card ends inside the panel.
  const engine::Transform& star = Window()->stars[0]->transform();
  const engine::Transform& first = Find(std::string(kWindow) + "/Panel/FreeReturn")->transform();
  const engine::Transform& last = Find(std::string(kWindow) + "/Panel/FreeRelease")->transform();
  const engine::Transform& panel = Find(std::string(kWindow) + "/Panel")->transform();
  EXPECT_LE(star.position().y + star.size.y / 2, first.position().y - first.size.y / 2);
  EXPECT_LE(last.position().y + last.size.y / 2, panel.position().y + panel.size.y / 2);
}

}  // namespace
}  // namespace triptych::testing
