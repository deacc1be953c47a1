// The booster bar on the headless game: what a press costs (this screen's free use, then
// the stock, then coins; the free levels 5, 7 and 9), the refusals, and what the buttons
// show. Presses are pointer taps on the bar's buttons.

#include <string>

#include "core/boosters/preboosters.h"
#include "core/game_manager.h"
#include "economy/resources_manager.h"
#include "headless_game.h"
#include "perks/perk_rules.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "services/localizer.h"

namespace triptych::testing {
namespace {

constexpr int kLevel = 20;  // not a free level of any booster

// Table cases are named by their `name`, so a failure says which case.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  // GoogleTest takes only letters, digits and underscores in this part of a test name, and it must
  // be unique within the suite. A new table row needs a `name` that keeps to that.
  return info.param.name;
}

// The tests take this sound as the proof that a booster acted, and its absence as the proof that a
// press did nothing.
const char* EffectSound(Boosters b) {
  switch (b) {
    case Boosters::RELEASE:
      return "core_boost1";
    case Boosters::RELEASELAST:
      return "core_boost2";
    case Boosters::REFRESH:
      return "core_boost3";
  }
  return "";
}

const char* AnalyticsName(Boosters b) {
  switch (b) {
    case Boosters::RELEASE:
      return "booster_clean";
    case Boosters::RELEASELAST:
      return "booster_back";
    case Boosters::REFRESH:
      return "booster_mix";
  }
  return "";
}

// Reads the resources at the moment of the call, so a test can compare the stock before and after
// a press without keeping a copy.
int Stock(Boosters b) {
  auto& r = ResourcesManager::Instance();
  switch (b) {
    case Boosters::RELEASE:
      return r.ReleaseAmount();
    case Boosters::RELEASELAST:
      return r.ReleaseLastAmount();
    case Boosters::REFRESH:
      return r.RefreshAmount();
  }
  return 0;
}

void SetStock(Boosters b, int value) {
  auto& r = ResourcesManager::Instance();
  switch (b) {
    case Boosters::RELEASE:
      r.SetReleaseAmount(value);
      break;
    case Boosters::RELEASELAST:
      r.SetReleaseLastAmount(value);
      break;
    case Boosters::REFRESH:
      r.SetRefreshAmount(value);
      break;
  }
}

// The tests start a level first and set stock, coins and the spent free use afterwards, because
// starting a level can itself change the coins. Then tiles are taken into the tray, and only then
// is the booster pressed, so that it has something to act on.
class BustersTest : public HeadlessGame {
 protected:
  // Six open tiles of six faces (the tray takes them all without a triple), then play.
  void PlayRow(int level, const std::string& faces = "ABCDEF") {
    WriteLevel(level, OneStageLevel(RowStage(faces)));
    Play(level);
  }
  // A lesson level (5, 7, 9) through its lesson: six taps hand the taught booster over.
  void PlayLesson(int level) {
    WriteLevel(level, OneStageLevel(RowStage("ABCDEFGH", 8)));
    Play(level);
    Take(6);
    Run(1.5);
  }
  static bool LessonLevel(int level) { return level == 5 || level == 7 || level == 9; }
  // Takes the first n open tiles through the rules' tap and lets them land.
  void Take(int n) {
    for (int i = 0; i < n; ++i) {
      // The open tiles are asked for again on each pass, since the last tap took one away. When
      // they run out, the assertion leaves this helper only; the calling test carries on and is
      // reported as failed.
      ASSERT_FALSE(OpenTiles().empty());
      Board().Tap(OpenTiles().front());
      Run(0.1);
    }
    Run(0.4);
  }
  // Sets the bar's flag without pressing anything and without redrawing the button. A test that
  // looks at the badge afterwards has to call CheckBustersAmount itself.
  void SpendFreeUse(Boosters b) {
    switch (b) {
      case Boosters::RELEASE:
        Bar().usedFreeRelease = true;
        break;
      case Boosters::RELEASELAST:
        Bar().usedFreeReleaseLast = true;
        break;
      case Boosters::REFRESH:
        Bar().usedFreeRefresh = true;
        break;
    }
  }
  void Press(Boosters b) {
    TapBooster(b);
    Run(2.0);  // past the longest booster animation
  }
};

TEST_F(BustersTest, FirstReleaseOfTheScreenIsFreeEvenWithStockThenStockIsTaken) {
  PlayRow(kLevel);
  const int coins = ResourcesManager::Instance().Coins();  // the day's perk coins
  SetStock(Boosters::RELEASE, 3);
  Take(2);
  Press(Boosters::RELEASE);
  EXPECT_EQ(Stock(Boosters::RELEASE), 3);
  // Release takes half of the tray: one tile of the two goes and one stays.
  EXPECT_EQ(Board().lower.Cards.size(), 1u) << "half of two tiles left the tray";
  EXPECT_TRUE(Bar().usedFreeRelease);
  EXPECT_EQ(Bar().ReleaseVision->BadgeText(), "3") << "the free use is gone: the stock shows";

  // With the tile left from the first press the tray holds two again, so the second release also
  // ends at one. The free use is gone by now, and the stock drops from 3 to 2.
  Take(1);
  Press(Boosters::RELEASE);
  EXPECT_EQ(Stock(Boosters::RELEASE), 2);
  EXPECT_EQ(Board().lower.Cards.size(), 1u);
  EXPECT_EQ(audio->PlayCount("core_boost1"), 2);
  EXPECT_EQ(metrics->sink().Count("booster_clean"), 2);
  EXPECT_TRUE(metrics->sink().Sent("booster_clean", "level", std::to_string(kLevel)));
  EXPECT_TRUE(Busters::UsedSomething);
  EXPECT_EQ(ResourcesManager::Instance().Coins(), coins);
}

// One press with its resources before and after. In `release_for_60_coins` the stock is 0 and the
// coins are 100, and the press leaves 0 and 40.
struct Charge {
  const char* name;
  Boosters booster;
  int level;
  int stock;
  int coins;
  int stockAfter;
  int coinsAfter;
};
// GoogleTest finds this by the argument's type and prints the case name in a failure, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const Charge& c, std::ostream* os) { *os << c.name; }

// Free use spent in every case: what is left is the stock, the free level and coins.
class PressAfterFreeUse : public BustersTest, public ::testing::WithParamInterface<Charge> {};

TEST_P(PressAfterFreeUse, TakesStockThenCoinsAndNothingOnTheFreeLevel) {
  const Charge& c = GetParam();
  const bool lesson = LessonLevel(c.level);
  // Both branches return void, so the conditional serves as a plain statement. On a lesson level
  // the taught booster has to be handed over first, which PlayLesson does.
  lesson ? PlayLesson(c.level) : PlayRow(c.level);
  SetStock(c.booster, c.stock);
  ResourcesManager::Instance().SetCoins(c.coins);
  SpendFreeUse(c.booster);
  Take(lesson ? 0 : 2);  // the lesson's taps have filled the tray already
  Press(c.booster);
  EXPECT_EQ(audio->PlayCount(EffectSound(c.booster)), 1) << "the booster acted";
  EXPECT_FALSE(audio->Played("core_boosterr"));
  EXPECT_EQ(Stock(c.booster), c.stockAfter);
  EXPECT_EQ(ResourcesManager::Instance().Coins(), c.coinsAfter);
  EXPECT_TRUE(metrics->sink().Sent(AnalyticsName(c.booster), "level", std::to_string(c.level)));
  // A spending event is expected exactly when the coins change: 100 to 40 sends one, while a press
  // paid from stock or made on a free level sends none.
  EXPECT_EQ(metrics->sink().Count("money_spend"), c.coins == c.coinsAfter ? 0 : 1);
}

// The refresh with a stock of 2 keeps all 100 coins although they would cover the price of 30,
// which fixes the order of stock before coins. The free-level rows have neither stock nor coins,
// so nothing but the level can let the press through.
INSTANTIATE_TEST_SUITE_P(
    Busters, PressAfterFreeUse,
    ::testing::Values(Charge{"release_for_60_coins", Boosters::RELEASE, kLevel, 0, 100, 0, 40},
                      Charge{"return_for_20_coins", Boosters::RELEASELAST, kLevel, 0, 100, 0, 80},
                      Charge{"refresh_for_30_coins", Boosters::REFRESH, kLevel, 0, 100, 0, 70},
                      Charge{"refresh_from_stock", Boosters::REFRESH, kLevel, 2, 100, 1, 100},
                      Charge{"release_on_level_5", Boosters::RELEASE, 5, 0, 0, 0, 0},
                      Charge{"return_on_level_7", Boosters::RELEASELAST, 7, 0, 0, 0, 0},
                      Charge{"refresh_on_level_9", Boosters::REFRESH, 9, 0, 0, 0, 0}),
    CaseName<Charge>);

// A press that must be refused. `emptyBoard` takes every tile off the board beforehand, and
// `refusalSound` tells a refusal that is heard from one that passes in silence.
struct Refusal {
  const char* name;
  Boosters booster;
  int coins;
  bool emptyBoard;
  bool refusalSound;
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

// No stock and the free use spent: without the coins the press is refused.
class RefusedPress : public BustersTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedPress, ChangesNothing) {
  const Refusal& c = GetParam();
  PlayRow(kLevel);
  ResourcesManager::Instance().SetCoins(c.coins);
  SpendFreeUse(c.booster);
  // The default row has six tiles of different faces, so taking six empties the board without
  // making a triple. All six stay in the tray, which has seven slots without the prebooster.
  Take(c.emptyBoard ? 6 : 2);
  // Checks the setup itself: if the board were not in the intended state, the silent refusal below
  // would prove nothing.
  ASSERT_EQ(Board().gameManager.Cards.empty(), c.emptyBoard);
  const std::size_t tray = Board().lower.Cards.size();
  Press(c.booster);
  EXPECT_EQ(audio->Played("core_boosterr"), c.refusalSound);
  // The missing effect sound, the unchanged coins and tray and the absent analytics event together
  // show that the booster did not start at all, not merely that it was not charged.
  EXPECT_FALSE(audio->Played(EffectSound(c.booster)));
  EXPECT_EQ(ResourcesManager::Instance().Coins(), c.coins);
  EXPECT_EQ(Stock(c.booster), 0);
  EXPECT_EQ(Board().lower.Cards.size(), tray);
  EXPECT_EQ(metrics->sink().Count(AnalyticsName(c.booster)), 0);
  EXPECT_FALSE(Busters::UsedSomething);
}

// The first three rows are one coin short of the price: 59 of 60, 19 of 20 and 29 of 30. They
// would catch a comparison that is off by one.
INSTANTIATE_TEST_SUITE_P(
    Busters, RefusedPress,
    ::testing::Values(Refusal{"release_with_59_coins", Boosters::RELEASE, 59, false, true},
                      Refusal{"return_with_19_coins", Boosters::RELEASELAST, 19, false, true},
                      Refusal{"refresh_with_29_coins", Boosters::REFRESH, 29, false, true},
                      // Enough coins, but nothing on the board to reshuffle: silently nothing.
                      Refusal{"refresh_on_an_empty_board", Boosters::REFRESH, 100, true, false}),
    CaseName<Refusal>);

TEST_F(BustersTest, ReturnOfATileWhoseTripleIsVanishingDoesNothingAndChargesNothing) {
  // The B tile comes first and is never tapped, so the board still holds a tile while the three A
  // tiles behind it form the triple.
  PlayRow(kLevel, "BAAA");
  SetStock(Boosters::RELEASELAST, 1);
  ResourcesManager::Instance().SetCoins(100);
  SpendFreeUse(Boosters::RELEASELAST);
  for (int i = 1; i <= 3; ++i) {
    Board().Tap(Board().gameManager.Cards.back());  // the A tiles, last first
    // The steps are kept short so that all three tiles reach the tray before the triple is
    // removed. Longer ones could let it vanish before the booster is tapped.
    Run(0.05);
  }
  // The two assertions pin down the moment under test: the triple is complete and marked for
  // removal, but its tiles are still in the tray.
  ASSERT_EQ(Board().lower.FullUniqAmount(), 1);
  ASSERT_TRUE(Board().lower.CardsRow.back()->ReadyToRemove);
  // TapBooster is used without Press, because Press runs two more seconds and the triple would be
  // gone before the checks that follow.
  TapBooster(Boosters::RELEASELAST);
  EXPECT_EQ(Stock(Boosters::RELEASELAST), 1);
  EXPECT_EQ(ResourcesManager::Instance().Coins(), 100);
  EXPECT_EQ(Board().lower.Cards.size(), 3u);
  Run(2.0);
  EXPECT_FALSE(audio->Played("core_boost2"));
  EXPECT_FALSE(audio->Played("core_boosterr"));
  EXPECT_EQ(metrics->sink().Count("booster_back"), 0);
  EXPECT_TRUE(Board().lower.Cards.empty()) << "the triple still vanished";
}

// A button's state and what it must show. `badge`, `price` and `pulsing` are the expected results;
// the fields before them are the setup.
struct Look {
  const char* name;
  Boosters booster;
  int level;
  int stock;
  bool freeSpent;
  bool blocked;
  const char* badge;  // "" hidden
  bool price;
  bool pulsing;
};
void PrintTo(const Look& c, std::ostream* os) { *os << c.name; }

class ButtonLook : public BustersTest, public ::testing::WithParamInterface<Look> {};

TEST_P(ButtonLook, ShowsFreeStockInfinityOrThePrice) {
  const Look& c = GetParam();
  LessonLevel(c.level) ? PlayLesson(c.level) : PlayRow(c.level);
  SetStock(c.booster, c.stock);
  if (c.freeSpent) SpendFreeUse(c.booster);
  BoosterVision& vision = *Bar().Vision(c.booster);
  // The block is set before the redraw, so CheckBustersAmount must respect it. The blocked case
  // has a stock of 2 and still expects neither a badge nor a price.
  if (c.blocked) vision.Block();
  Bar().CheckBustersAmount();
  EXPECT_EQ(vision.BadgeText(), c.badge);
  EXPECT_EQ(vision.PriceShown(), c.price);
  EXPECT_EQ(vision.pulsing(), c.pulsing);
  // The glow object and the gold circle have to follow the pulsing state together, or the button
  // would show half of the free look.
  EXPECT_EQ(vision.Glow->activeSelf(), c.pulsing);
  EXPECT_EQ(vision.MainImage->sprite == vision.GoldCircle, c.pulsing);
}

// An unused free use hides the stock: with 4 in stock the badge still reads "Free". On level 7 the
// return shows the infinity sign although its stock is 0 and its free use is spent.
INSTANTIATE_TEST_SUITE_P(
    Busters, ButtonLook,
    ::testing::Values(
        Look{"unused_free_use", Boosters::RELEASE, kLevel, 0, false, false, "Free", false, true},
        Look{"unused_free_use_with_stock", Boosters::REFRESH, kLevel, 4, false, false, "Free",
             false, true},
        Look{"stock", Boosters::RELEASE, kLevel, 3, true, false, "3", false, false},
        Look{"nothing_left", Boosters::RELEASELAST, kLevel, 0, true, false, "", true, false},
        Look{"returns_free_level", Boosters::RELEASELAST, 7, 0, true, false, "∞", false, false},
        // On level 7 only the return is allowed; on 8 Release is, without being free.
        Look{"a_taught_booster_off_its_free_level", Boosters::RELEASE, 8, 0, true, false, "", true,
             false},
        Look{"blocked", Boosters::REFRESH, kLevel, 2, true, true, "", false, false}),
    CaseName<Look>);

// "Free" is "Бесплатно" in Russian: the plate under the badge text holds it in every
// language, and so does the round badge a large stock.
TEST_F(BustersTest, BadgeTextStaysInsideItsPlateInEveryLanguage) {
  PlayRow(kLevel);
  // Checks the width and the font size together, since shrinking the text until it fits would
  // satisfy the first check alone and leave it unreadable.
  auto inside = [](BoosterVision& vision) {
    engine::Text& text = *vision.AmountText;
    const engine::Vec2 plate = vision.BadgeImage->transform().size;
    const float width = text.PreferredSize().x;
    EXPECT_LE(width, plate.x) << "\"" << text.text << "\" is " << width << " px on " << plate.x;
    EXPECT_GE(text.fontSize, 24.0f) << "\"" << text.text << "\" is too small to read";
  };
  for (int language : {0, 1, 2}) {
    SCOPED_TRACE("language " + std::to_string(language));
    Localizer::Instance()->ChooseLanguage(language);
    // Each language is measured twice: first the word for the unused free use, then a stock of 100
    // on the badge. CheckBustersAmount has to run after each change of the flag or the stock,
    // before the measuring.
    Bar().usedFreeRefresh = false;
    Bar().CheckBustersAmount();
    inside(*Bar().RefreshVision);
    SetStock(Boosters::REFRESH, 100);
    Bar().usedFreeRefresh = true;
    Bar().CheckBustersAmount();
    inside(*Bar().RefreshVision);
    SetStock(Boosters::REFRESH, 0);
  }
}

TEST_F(BustersTest, BadgesFollowALanguageChosenDuringTheLevel) {
  PlayRow(kLevel);
  ASSERT_EQ(Bar().ReleaseVision->BadgeText(), "Free");
  // CheckBustersAmount is not called after this on purpose: the badge has to change through the
  // choice of language alone.
  Localizer::Instance()->ChooseLanguage(static_cast<int>(Languages::de));
  EXPECT_EQ(Bar().ReleaseVision->BadgeText(), "Gratis");
}

TEST_F(BustersTest, FreeGlowPulsesBetweenOneAndOnePointTwo) {
  PlayRow(kLevel);
  engine::GameObject& glow = *Bar().ReleaseVision->Glow;
  // Both start outside the expected range of 1 to 1.2, so the first frame replaces them and the
  // results come from real frames only.
  float low = 2;
  float high = 0;
  for (int frame = 0; frame < 180; ++frame) {  // two periods
    game->Step();
    low = std::min(low, glow.transform().localScale.x);
    high = std::max(high, glow.transform().localScale.x);
  }
  // The scale is sampled once a frame and may miss the exact turning points, hence the small
  // tolerance.
  EXPECT_NEAR(low, 1.0f, 0.03f);
  EXPECT_NEAR(high, BoosterVision::GLOW_SCALE, 0.03f);
  Bar().usedFreeRelease = true;
  Bar().CheckBustersAmount();
  EXPECT_FALSE(glow.activeSelf());
  // The glow may be switched off in the middle of a pulse, so its scale must be put back to
  // exactly 1 and not left where it stopped.
  EXPECT_EQ(glow.transform().localScale.x, 1.0f);
}

class ExtraSlot : public BustersTest, public ::testing::WithParamInterface<bool> {};

// The hook has to be set before PlayRow, because the toggle is read while the level starts. The
// tray then has 8 slots in place of 7.
TEST_P(ExtraSlot, PreboosterReachesTheTrayAtTheLevelStart) {
  const bool on = GetParam();
  // Chosen on the start window, whose start copies the toggles into the states.
  beforeLevelStart = [on] {
    if (auto* toggle = UIManager::Instance()->preboosters.prebooster1.get()) toggle->SetIsOn(on);
  };
  PlayRow(kLevel);
  EXPECT_EQ(Board().lower.Capacity(), on ? 8 : 7);
}

INSTANTIATE_TEST_SUITE_P(Busters, ExtraSlot, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           // Gives the two cases readable names instead of the indexes 0 and 1.
                           return std::string(p.param ? "extra_slot_chosen" : "no_prebooster");
                         });

struct PerkUse {
  const char* name;
  Boosters booster;
  bool perk;  // the perk of the booster's free use is active
};
void PrintTo(const PerkUse& c, std::ostream* os) { *os << c.name; }

// The free use of every level comes from the booster's perk: with no stock and no coins,
// each new level screen fires the booster once for free, and never without the perk.
class FreeUsePerLevel : public BustersTest, public ::testing::WithParamInterface<PerkUse> {
 protected:
  // The cases switch perks through PerkRules and not through the fixture, so all of them are
  // turned on again here. Otherwise a perk switched off by one case could leak into later tests.
  void TearDown() override {
    PerkRules::ActivateAll();
    BustersTest::TearDown();
  }
};

TEST_P(FreeUsePerLevel, OneFreeUseOnEveryLevelScreenWithThePerk) {
  const PerkUse& c = GetParam();
  // The second visit starts the level anew after the free use was spent in the first, and shows
  // that the use comes back with every new screen.
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    PlayRow(kLevel);
    ResourcesManager::Instance().SetCoins(0);  // no stock, no coins: only a free use fires
    // The perk is switched after the screen has started, so the bar must be refreshed before the
    // badge is read.
    PerkRules::SetActive(PerkRules::FreeUsePerk(c.booster), c.perk);
    Bar().CheckBustersAmount();
    EXPECT_EQ(Bar().Vision(c.booster)->BadgeText(), c.perk ? "Free" : "");
    Take(2);
    const int before = audio->PlayCount(EffectSound(c.booster));
    Press(c.booster);
    EXPECT_EQ(audio->PlayCount(EffectSound(c.booster)), before + (c.perk ? 1 : 0));
    EXPECT_EQ(audio->Played("core_boosterr"), !c.perk);
    // Another tile goes into the tray before the second press, so the booster again has something
    // to act on and only the spent free use can be the reason for the refusal.
    Take(1);
    Press(c.booster);
    EXPECT_EQ(audio->PlayCount(EffectSound(c.booster)), before + (c.perk ? 1 : 0))
        << "one free use a level";
    EXPECT_TRUE(audio->Played("core_boosterr"));
    EXPECT_EQ(ResourcesManager::Instance().Coins(), 0);
    // Without this the refusal sound from the first visit would still count in the second, and the
    // check after its first press would fail with the perk on.
    audio->Clear();
  }
}

INSTANTIATE_TEST_SUITE_P(Busters, FreeUsePerLevel,
                         ::testing::Values(PerkUse{"release_with_perk", Boosters::RELEASE, true},
                                           PerkUse{"return_with_perk", Boosters::RELEASELAST, true},
                                           PerkUse{"refresh_with_perk", Boosters::REFRESH, true},
                                           PerkUse{"release_without", Boosters::RELEASE, false},
                                           PerkUse{"return_without", Boosters::RELEASELAST, false},
                                           PerkUse{"refresh_without", Boosters::REFRESH, false}),
                         CaseName<PerkUse>);

// Goes from the button to a world position and back through the main camera. The result may differ
// from the button's own place by at most half a pixel on each axis.
TEST_F(BustersTest, ButtonPositionsInTheWorldMapBackOntoTheBar) {
  PlayRow(kLevel);
  engine::Camera* camera = Screen().MainCamera();
  for (Boosters b : {Boosters::RELEASE, Boosters::RELEASELAST, Boosters::REFRESH}) {
    const Vec3 world = Bar().GetPos(b);
    const engine::Vec2 screen = camera->WorldToScreenPoint({world.x, world.y});
    const engine::Vec2 button = Bar().Vision(b)->transform().position();
    EXPECT_NEAR(screen.x, button.x, 0.5f);
    EXPECT_NEAR(screen.y, button.y, 0.5f);
  }
}

}  // namespace
}  // namespace triptych::testing
