// The easel played by taps: one paint per part, the completion above 95 % paid once across
// scene loads and restarts, the unlocked faces, and the tile style the board deals.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/sprite_source.h"
#include "customization/custom_card.h"
#include "customization/custom_cell.h"
#include "customization/custom_controller.h"
#include "customization/custom_inside.h"
#include "customization/custom_question.h"
#include "customization/customization_window.h"
#include "economy/resources_manager.h"
#include "formats/format.h"
#include "headless_game.h"
#include "painting/card_reward.h"
#include "painting/current_paint.h"
#include "painting/draw.h"
#include "painting/new_point_blue.h"
#include "painting/paint_animation.h"
#include "painting/paint_complete.h"
#include "painting/paint_with_shapes.h"
#include "painting/picture_scriptable.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "platform/io/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/ui_manager.h"
#include "services/localizer.h"

namespace triptych {
namespace {

class PaintingScenario : public testing::HeadlessGame {
 protected:
  Draw& OpenEasel() {
    // A player past the painting lesson (tests/tutorials plays the lesson itself).
    store->SetInt("tutorialDrawPassed", 1);
    SectionLinks::Call(SectionLinks::OpenCreate);
    Run(0.2);
    EXPECT_NE(Draw::instance, nullptr);
    return *Draw::instance;
  }
  // Selects the part and presses paint, then waits for the points to come back.
  void PaintPart(Draw& draw, int index) {
    NewPointBlue* point = draw.paint->points[size_t(index)];
    TapObject(point->gameObject());
    TapObject(draw.MainButton->gameObject());
    Run(1.6);
  }
  void Reload() {
    game->scenes().LoadScene(1);
    ASSERT_TRUE(WaitForPlay());
  }
  ResourcesManager& rm() { return ResourcesManager::Instance(); }
};

TEST_F(PaintingScenario, EachPartCostsOnePaintAndTheFinishedPicturePaysOnce) {
  Play(3);
  rm().SetPaintsAmount(40);
  Draw& draw = OpenEasel();
  ASSERT_NE(draw.paint, nullptr);
  PictureScriptable* picture = CurrentPaint::pictureScriptable;
  const int parts = int(draw.paint->points.size());
  ASSERT_GE(parts, 12);
  const int coins = rm().Coins();

  // Selecting alone spends nothing; one paint paints the selected part once.
  TapObject(draw.paint->points[0]->gameObject());
  EXPECT_EQ(rm().PaintsAmount(), 40);
  TapObject(draw.MainButton->gameObject());
  TapObject(draw.MainButton->gameObject());  // nothing selected any more
  Run(1.6);
  EXPECT_EQ(rm().PaintsAmount(), 39);
  EXPECT_EQ(draw.paint->currentData.data, (std::vector<int>{0}));
  // The part bought is on disk at once.
  EXPECT_TRUE(std::filesystem::exists(folder / "Pictures/ANIMALS_0_texture.data"));

  for (int i = 1; i < parts - 1; ++i) PaintPart(draw, i);
  EXPECT_EQ(rm().Coins(), coins) << "at " << parts - 1 << "/" << parts << " nothing is paid";
  EXPECT_FALSE(picture->Claimed());
  PaintPart(draw, parts - 1);
  EXPECT_EQ(rm().PaintsAmount(), 40 - parts);
  EXPECT_EQ(rm().Coins(), coins + picture->coinsReward);
  EXPECT_TRUE(picture->Claimed());
  EXPECT_EQ(CustomController::Amount(PictureCategory::ANIMALS), int(picture->customSprites.size()));
  Run(2.5);  // the sweep, then the window
  EXPECT_TRUE(Shown("MetaWindows/PaintComplete"));

  // The finished picture on the easel again, after a scene load and a restart: no second pay.
  Reload();
  Draw& again = OpenEasel();
  Run(3);
  EXPECT_EQ(again.paint->PaintedCount(), parts);
  EXPECT_EQ(rm().Coins(), coins + picture->coinsReward);
  EXPECT_FALSE(Shown("MetaWindows/PaintComplete"));
  CustomController::loaded = false;
  EXPECT_EQ(CustomController::Amount(PictureCategory::ANIMALS), int(picture->customSprites.size()));
}

// "Paint 1" is longest in Russian: in every language the words stay right of the palette
// and inside the button.
TEST_F(PaintingScenario, ThePaintButtonsWordsStayClearOfItsPalette) {
  Play(3);
  Draw& draw = OpenEasel();
  const engine::Transform& button = draw.MainButton->transform();
  const engine::Transform& palette = draw.ButtonPaletteImage->transform();
  engine::Text& label = *draw.ButtonText;
  for (int language : {0, 1, 2}) {
    Localizer::Instance()->ChooseLanguage(language);
    draw.UpdateButton(true, 1);
    Run(0.1);
    const float width = std::min(label.PreferredSize().x, label.transform().size.x);
    const float left = label.transform().position().x - width / 2;
    EXPECT_GE(left, palette.position().x + palette.size.x / 2) << language << ": " << label.text;
    EXPECT_LE(left + width, button.position().x + button.size.x / 2) << language;
  }
}

TEST_F(PaintingScenario, TheClaimFliesTheCoinsThenTheFacesAndLeadsOnToTheNextPicture) {
  Play(3);
  rm().SetPaintsAmount(40);
  rm().SetCoins(0);  // over the day's perk coins paid at the start
  rm().AddCoins(7, true);
  Draw& draw = OpenEasel();
  const PictureScriptable* picture = CurrentPaint::pictureScriptable;
  ASSERT_NE(draw.splashes, nullptr);
  EXPECT_EQ(draw.splashes->made(), 0) << "showing the picture splashes nothing";
  const int parts = int(draw.paint->points.size());
  for (int i = 0; i < parts; ++i) PaintPart(draw, i);
  EXPECT_EQ(draw.splashes->made(), 2 * parts) << "two splashes for every painted part";
  Run(2.5);
  PaintComplete& window = *draw.paintComplete;
  ASSERT_TRUE(Shown("MetaWindows/PaintComplete"));
  // The coins are paid, but the window's counter shows them only once they have flown.
  EXPECT_EQ(window.CoinsText->text, "7");
  EXPECT_EQ(window.cardReward->shown(), int(picture->customSprites.size()));
  EXPECT_EQ(window.progressText->text, "0/64");
  UIManager& ui = *UIManager::Instance();
  TapObject(window.claimButton->gameObject());
  TapObject(window.claimButton->gameObject());  // a second tap claims nothing more
  Run(0.5);
  EXPECT_GT(ui.flying(), 10) << "a shower of coins";
  // The counter takes the coins when the shower is over; then the faces fly, one after
  // another, each with its own picture.
  const engine::Sprite* face = SpriteSource::Get(*game, picture->customSprites[0]);
  const std::string paid = std::to_string(7 + picture->coinsReward);
  double coinsAt = -1, faceAt = -1;
  for (double t = 0.5; t < 6 && faceAt < 0; t += 0.1) {
    Run(0.1);
    if (coinsAt < 0 && window.CoinsText->text == paid) coinsAt = t;
    for (engine::Transform* f : ui.CoinsLerpingHandler->transform().children())
      if (auto* image = f->gameObject().GetComponent<engine::Image>();
          image != nullptr && image->sprite == face)
        faceAt = t;
  }
  EXPECT_GT(coinsAt, 0);
  EXPECT_GT(faceAt, 0);
  EXPECT_LE(coinsAt, faceAt);
  Run(8);
  EXPECT_EQ(window.progressText->text, "16/64");
  EXPECT_FALSE(Shown("MetaWindows/PaintComplete"));
  EXPECT_TRUE(draw.NextButton->activeSelf());
  EXPECT_EQ(PaintComplete::CompletedCount(), 1);
  EXPECT_EQ(rm().Coins(), 7 + picture->coinsReward);
}

TEST_F(PaintingScenario, WithoutPaintsThePartStaysCoveredAndTheWindowOpens) {
  Play(5);
  rm().SetPaintsAmount(0);
  Draw& draw = OpenEasel();
  TapObject(draw.paint->points[2]->gameObject());
  TapObject(draw.MainButton->gameObject());
  Run(0.5);
  EXPECT_TRUE(draw.paint->currentData.data.empty());
  EXPECT_EQ(draw.paint->currentPoint, draw.paint->points[2]);
  EXPECT_TRUE(Shown("MetaWindows/NoPaints"));
  EXPECT_TRUE(Shown("MetaWindows/NoPaints/Panel/Close"));  // after level 3
  EXPECT_FALSE(std::filesystem::exists(folder / "Pictures/ANIMALS_0_texture.data"));
}

TEST_F(PaintingScenario, TheChosenStyleIsTheStyleDealt) {
  Play(3);
  for (Card* card : OpenTiles())
    EXPECT_EQ(card->GetSprite().rfind("faces_default/", 0), 0u) << card->GetSprite();
  CustomController::Add(PictureCategory::INTERIORS, 24);
  CustomController::Set(PictureCategory::INTERIORS);
  Reload();
  ASSERT_FALSE(OpenTiles().empty());
  for (Card* card : OpenTiles())
    EXPECT_EQ(card->GetSprite().rfind("faces_interiors/", 0), 0u) << card->GetSprite();
}

TEST_F(PaintingScenario, ChoosingAStyleDuringALevelRedrawsTheBoardAtOnce) {
  Play(3);
  CustomController::Add(PictureCategory::ANIMALS, 24);
  SectionLinks::Call(SectionLinks::OpenCustomise);
  Run(0.3);
  CustomizationWindow* window = CustomizationWindow::instance;
  ASSERT_NE(window, nullptr);
  CustomCell* animals = nullptr;
  for (CustomCell* cell : window->cells)
    if (cell->category == PictureCategory::ANIMALS) animals = cell;
  ASSERT_NE(animals, nullptr);
  // The detail view shows all 64 faces unlocked, and chooses the style.
  animals->ViewButton();
  Run(0.3);
  ASSERT_TRUE(window->inside->gameObject().activeSelf());
  EXPECT_FALSE(window->inside->cards[63]->block->activeSelf());
  TapObject(*window->inside->button.get());
  Run(0.2);
  EXPECT_EQ(CustomController::Category(), PictureCategory::ANIMALS);
  EXPECT_FALSE(window->inside->button->GetComponent<engine::Button>()->interactable);
  ASSERT_FALSE(OpenTiles().empty());
  for (Card* card : OpenTiles())
    EXPECT_EQ(card->GetSprite().rfind("faces_animals/", 0), 0u) << card->GetSprite();
}

TEST_F(PaintingScenario, AStylesHintPlateShowsAloneAndASecondTapHidesIt) {
  Play(3);
  SectionLinks::Call(SectionLinks::OpenCustomise);
  Run(0.3);
  CustomizationWindow* window = CustomizationWindow::instance;
  ASSERT_NE(window, nullptr);
  ASSERT_GE(window->cells.size(), 2u);
  CustomQuestion& first = *window->cells[0]->question;
  CustomQuestion& second = *window->cells[1]->question;
  auto shown = [](CustomQuestion& q) { return q.plate->activeSelf(); };
  EXPECT_FALSE(shown(first));
  TapObject(first.gameObject());
  EXPECT_TRUE(shown(first));
  TapObject(second.gameObject());
  EXPECT_FALSE(shown(first));
  EXPECT_TRUE(shown(second));
  TapObject(second.gameObject());
  EXPECT_FALSE(shown(second));
  TapObject(first.gameObject());
  SectionLinks::Call(SectionLinks::OpenMain);  // leaving the screen hides the plate
  Run(0.3);
  EXPECT_FALSE(shown(first));
}

}  // namespace
}  // namespace triptych
