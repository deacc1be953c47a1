// The gallery by taps: a category's cards, the picture popup that blocks a second started
// picture and makes a picture current, and the reward tooltips.

#include <gtest/gtest.h>

#include "economy/resources_manager.h"
#include "gallery/easel_reward.h"
#include "gallery/gallery.h"
#include "gallery/gallery_categories.h"
#include "gallery/gallery_cell.h"
#include "gallery/gallery_header.h"
#include "gallery/gallery_popup.h"
#include "gallery/picture.h"
#include "gallery/reward_chest.h"
#include "gallery/reward_tooltip.h"
#include "headless_game.h"
#include "painting/current_paint.h"
#include "painting/draw.h"
#include "painting/draw_saver.h"
#include "painting/picture_catalogue.h"
#include "painting/picture_scriptable.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "platform/io/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/chest_reward_window.h"
#include "screens/ui_manager.h"
#include "services/localizer.h"

namespace triptych {
namespace {

// Drives the gallery screens through the real scenes and checks what the player sees against what
// the model stores. Each test first calls Play(3), because the Gallery, UIManager and picture
// objects it reads belong to the loaded scene. It then opens a section, acts by a pointer tap or a
// direct call on a cell, view or popup, and runs game frames before reading the result, since
// popups, flights and fades take time. Pictures, stars and coins are shared between the gallery's
// tiles and the category view, so several tests claim from one and check the other.
class GalleryScenario : public testing::HeadlessGame {
 protected:
  // A player past the gallery lesson (tests/tutorials plays the lesson itself).
  void SetUp() override {
    // The base set-up has to come first: it creates the in-memory store that `store` points at.
    HeadlessGame::SetUp();
    store->SetInt("tutorialGalleryPassed", 1);
  }
  // Usable only after Play has loaded the scene that holds Gallery::instance. The half second lets
  // the view open before a test taps its cards.
  GalleryCategories& OpenAnimals() {
    SectionLinks::OpenCertain(PictureCategory::ANIMALS);
    Run(0.5);
    return *Gallery::instance->category;
  }
  // Marks the first `count` pictures of a row finished.
  static void Finish(PictureCategory category, int count) {
    // Finishing means holding every point from 0 to MaxPoints - 1. A count beyond the row's length
    // stops at its end, and the claimed flag is left alone. Views already on screen are not
    // refreshed here, so a test either finishes pictures before opening the view or calls Init
    // afterwards.
    const auto& row = PictureCatalogue::Instance().Row(category);
    for (int k = 0; k < count && k < int(row.size()); ++k) {
      PaintingInfo all;
      for (int i = 0; i < row[size_t(k)]->MaxPoints; ++i) all.Add(i);
      row[size_t(k)]->SetActual(all);
    }
  }
  static ChestRewardWindow& ChestWindow() { return *UIManager::Instance()->chestWindow.get(); }
  bool PaintAllowed(GalleryCategories& view) {
    return view.DrawPictureButton->GetComponent<engine::Button>()->interactable;
  }
};

TEST_F(GalleryScenario, OnlyTheStartedPictureCanBePaintedAndAFinishedOneLetsTheNextBeChosen) {
  Play(3);
  PictureScriptable* cat = CurrentPaint::pictureScriptable;
  // Two points make the first picture started but not finished, which is the state that must block
  // the others.
  cat->SetActual(PaintingInfo{{0, 1}});
  GalleryCategories& view = OpenAnimals();
  ASSERT_EQ(view.pictures.size(), 4u);

  TapObject(view.pictures[1]->gameObject());
  Run(0.3);
  EXPECT_TRUE(view.DrawPicturePopup->activeSelf());
  EXPECT_FALSE(PaintAllowed(view));
  EXPECT_TRUE(view.DrawPictureMessageText->activeSelf());
  view.CloseDraw();
  Run(0.3);

  TapObject(view.pictures[0]->gameObject());
  Run(0.3);
  EXPECT_TRUE(PaintAllowed(view));

  // The cat finished: the owl can be started, and "Paint" puts it on the easel.
  PaintingInfo all;
  for (int i = 0; i < cat->MaxPoints; ++i) all.Add(i);
  cat->SetActual(all);
  cat->SetClaimed(true);
  view.CloseDraw();
  Run(0.3);
  // Progress was changed behind the view's back, so it is initialised again before the next tap.
  // The cards are then read from view.pictures anew instead of being kept from before.
  view.Init(view.cell, false);
  TapObject(view.pictures[0]->gameObject());  // finished: the picture alone
  Run(0.3);
  EXPECT_TRUE(view.CompletedPicturePopup->activeSelf());
  view.CloseCompleted();
  Run(0.3);
  TapObject(view.pictures[1]->gameObject());
  Run(0.3);
  ASSERT_TRUE(PaintAllowed(view));
  TapObject(*view.DrawPictureButton.get());
  Run(0.5);
  EXPECT_EQ(CurrentPaint::pictureScriptable, view.pictures[1]->pictureInfo);
  EXPECT_EQ(DrawSaver::Type(), int(PictureCategory::ANIMALS));
  EXPECT_EQ(DrawSaver::Index(), 1);
  // Stops the test here if there is no easel, as the next lines dereference it.
  ASSERT_NE(Draw::instance, nullptr);
  EXPECT_TRUE(Draw::instance->isOpened);
  EXPECT_EQ(Draw::instance->referencePaint, view.pictures[1]->pictureInfo->PaintPrefab);
}

// A price the player cannot pay: the category stays shut and the stars counter flashes red,
// then comes back to white; with the star the same tap opens it.
TEST_F(GalleryScenario, OpeningACategoryWithoutItsStarFlashesTheStarsCounter) {
  Play(3);
  ResourcesManager::Instance().SetStarsAmount(0);
  SectionLinks::Call(SectionLinks::OpenGallery);
  Run(0.5);
  Gallery& gallery = *Gallery::instance;
  GalleryCell* landscapes = gallery.cells[1];
  const engine::Text& stars = *gallery.starsText;
  // White and red both have a full red channel, so the checks below watch green: it drops during
  // the flash and returns to 1.
  ASSERT_EQ(stars.color.r, 1.0f);
  gallery.ShowPopup(landscapes);
  Run(0.4);
  gallery.popup->Accept();
  // A single frame, so that the flash is caught before it has faded back.
  game->Step();
  EXPECT_FALSE(landscapes->isOpen());
  EXPECT_LT(stars.color.g, 0.6f) << "red";
  Run(1.5);
  EXPECT_EQ(stars.color.g, 1.0f);
  // Exactly one star: the price takes it, and the amount checked at the end is 1 - 1 = 0.
  ResourcesManager::Instance().SetStarsAmount(1);
  gallery.ShowPopup(landscapes);
  Run(0.4);
  gallery.popup->Accept();
  Run(2);
  EXPECT_TRUE(landscapes->isOpen());
  EXPECT_EQ(ResourcesManager::Instance().StarsAmount(), 0);
}

// "Open for" is longest in German: on every button with a star price the words end well
// before the star, in every language.
TEST_F(GalleryScenario, TheStarPriceButtonsKeepTheirWordsClearOfTheStar) {
  Play(3);
  SectionLinks::Call(SectionLinks::OpenGallery);
  Run(0.5);
  Gallery& gallery = *Gallery::instance;
  gallery.ShowPopup(gallery.cells[1]);
  Run(0.4);
  // The same price is drawn in three places: on the locked tile, in the popup and in the category
  // view.
  engine::GameObject* buttons[] = {gallery.cells[1]->gameObject().Find("Lock/OpenForStar"),
                                   gallery.popup->gameObject().Find("Panel/Accept"),
                                   gallery.category->OpenStarsButton.get()};
  for (int language : {0, 1, 2}) {
    Localizer::Instance()->ChooseLanguage(language);
    Run(0.1);
    for (engine::GameObject* button : buttons) {
      ASSERT_NE(button, nullptr);
      engine::Text& label = *button->GetComponentInChildren<engine::Text>(true);
      const engine::Transform& star = button->Find("Star")->transform();
      // The words take their preferred width, but no more than their rect, and are measured from
      // the rect's middle. With 180 px of text in a 200 px rect centred at x = 300, they end at
      // 300 + 90 = 390, so a star 60 px wide must be centred at 436 or further right.
      const float width = std::min(label.PreferredSize().x, label.transform().size.x);
      const float right = label.transform().position().x + width / 2;
      EXPECT_LE(right + 16, star.position().x - star.size.x / 2)
          << language << ": " << label.text << " on " << button->name;
    }
  }
}

TEST_F(GalleryScenario, AnUnearnedRewardShowsItsTooltipAndHidesTheOther) {
  Play(3);
  SectionLinks::Call(SectionLinks::OpenGallery);
  Run(0.5);
  GalleryCell* animals = Gallery::instance->cells[0];
  // A fresh player has finished no picture, so claiming can only bring up the tooltip.
  animals->ClaimChest();
  EXPECT_TRUE(animals->chest->RewardHandler->plate->activeSelf());
  animals->ClaimEasel();
  EXPECT_FALSE(animals->chest->RewardHandler->plate->activeSelf());
  EXPECT_TRUE(animals->easel->RewardHandler->plate->activeSelf());
  animals->ClaimEasel();  // a second tap closes it
  EXPECT_FALSE(animals->easel->RewardHandler->plate->activeSelf());
}

TEST_F(GalleryScenario, AnEarnedChestPaysOnceAndOpensTheChestWindowFromTileOrView) {
  Play(3);
  ResourcesManager& r = ResourcesManager::Instance();
  // Read after Play, so that the later checks compare differences and do not depend on the
  // starting amount.
  const int coins = r.Coins();  // the day's perk coins
  SectionLinks::Call(SectionLinks::OpenGallery);
  Run(0.5);
  GalleryCell* animals = Gallery::instance->cells[0];
  const Reward reward = animals->GetReward();
  ASSERT_GT(reward.Coins, 0);
  animals->ClaimChest();  // not earned: only the tooltip
  Run(0.5);
  EXPECT_FALSE(ChestWindow().visible());
  EXPECT_EQ(r.Coins(), coins);

  Finish(PictureCategory::ANIMALS, 2);
  // The tile learns of the two finished pictures only when the gallery is initialised again; then
  // its chest glows.
  Gallery::instance->Init();
  EXPECT_TRUE(animals->chest->Glow->activeSelf());
  const int release = r.ReleaseAmount();
  animals->ClaimChest();
  Run(0.3);
  EXPECT_TRUE(ChestWindow().visible());
  EXPECT_EQ(ChestWindow().reward, reward);
  EXPECT_EQ(r.Coins(), coins + reward.Coins);
  EXPECT_EQ(r.ReleaseAmount(), release + reward.Release);
  EXPECT_TRUE(animals->chest->CheckMark->activeSelf());
  EXPECT_FALSE(animals->chest->Glow->activeSelf());
  ChestWindow().Claim();
  Run(3);
  // The view's chest is the same chest: claimed, and a tap there pays nothing again.
  GalleryCategories& view = OpenAnimals();
  EXPECT_TRUE(view.chestReward->CheckMark->activeSelf());
  // Claimed once more from the view and once from the tile: neither may add coins or reopen the
  // window.
  view.ClaimChest();
  animals->ClaimChest();
  Run(0.5);
  EXPECT_FALSE(ChestWindow().visible());
  EXPECT_EQ(r.Coins(), coins + reward.Coins);
}

TEST_F(GalleryScenario, AFinishedRowsEaselFliesToTheStarsAndIsPaidOnce) {
  Play(3);
  ResourcesManager& r = ResourcesManager::Instance();
  // All four pictures of the row are finished before the view opens, so it shows the easel as
  // earned from the start.
  Finish(PictureCategory::ANIMALS, 4);
  GalleryCategories& view = OpenAnimals();
  const int stars = r.StarsAmount();
  view.ClaimEasel();
  Run(0.5);
  // The stored amount rises at the claim, while the label keeps the old number until the easel
  // lands. From 0 stars, the store says 1 and the label still "0" after half a second.
  EXPECT_EQ(r.StarsAmount(), stars + 1);
  EXPECT_GT(UIManager::Instance()->flying(), 0) << "the easel is in the air";
  EXPECT_EQ(view.StarsAmount->text, std::to_string(stars)) << "the counter waits for it";
  EXPECT_TRUE(view.easelReward->Checkmark->activeSelf());
  Run(2);
  EXPECT_EQ(UIManager::Instance()->flying(), 0);
  EXPECT_EQ(view.StarsAmount->text, std::to_string(stars + 1));
  Gallery::instance->cells[0]->ClaimEasel();  // the tile's easel is the same easel
  Run(0.5);
  EXPECT_EQ(r.StarsAmount(), stars + 1);
  EXPECT_EQ(UIManager::Instance()->flying(), 0);
}

TEST_F(GalleryScenario, OpeningACategoryForAStarFliesTheStarBeforeTheLockGoes) {
  Play(3);
  ResourcesManager& r = ResourcesManager::Instance();
  r.AddStars(1);
  SectionLinks::Call(SectionLinks::OpenGallery);
  Run(0.5);
  GalleryCell* second = Gallery::instance->cells[1];
  ASSERT_TRUE(second->BlockScreen->activeSelf());
  second->Click();
  Run(0.3);
  Gallery::instance->popup->Accept();
  // Checked without running a frame: payment and opening happen inside Accept, and only the lock's
  // picture lags behind.
  EXPECT_EQ(r.StarsAmount(), 0) << "the star is spent at once";
  EXPECT_TRUE(second->isOpen());
  Run(0.5);
  EXPECT_TRUE(second->BlockScreen->activeSelf()) << "the star is still flying";
  Run(1.5);
  EXPECT_FALSE(second->BlockScreen->activeSelf());

  // Opened from inside a preview: the cards' locks open, then the cards are the open ones.
  r.AddStars(1);
  GalleryCell* third = Gallery::instance->cells[2];
  // Opens the still locked category as a preview, with a lock on its cards.
  third->OpenCategory(true);
  Run(0.5);
  GalleryCategories& view = *Gallery::instance->category;
  ASSERT_TRUE(view.preview);
  ASSERT_FALSE(view.pictures.empty());
  EXPECT_TRUE(view.pictures[0]->lockIcon->activeSelf());
  view.OpenUnlockPopup(false);
  Run(0.3);
  Gallery::instance->popup->Accept();
  EXPECT_TRUE(third->isOpen());
  Run(0.5);
  EXPECT_TRUE(view.preview) << "the locks are still opening";
  // With the half second before it, 1.2 s have passed since Accept, enough for the locks to go and
  // the preview to end.
  Run(0.7);
  EXPECT_FALSE(view.preview);
  EXPECT_FALSE(view.pictures[0]->lockIcon->activeSelf());
}

TEST_F(GalleryScenario, TheHeaderPlaysItsIntroOnTheFirstAndEveryFifthShowingAfter) {
  Play(3);
  std::vector<bool> intros;
  for (int i = 0; i < 7; ++i) {
    SectionLinks::Call(SectionLinks::OpenGallery);
    Run(0.2);
    GalleryHeader& header = *Gallery::instance->header;
    intros.push_back(header.intro());
    // In an intro the title waits for the easel; otherwise it is on its way at once.
    EXPECT_EQ(header.text->color.a < 0.05f, header.intro()) << "showing " << i + 1;
    Run(1.5);
    EXPECT_GT(header.text->color.a, 0.99f);
    // Leaving for the main section makes the next OpenGallery count as a new showing.
    SectionLinks::Call(SectionLinks::OpenMain);
    Run(0.2);
  }
  // Showings 1 and 6 have the intro: five showings lie between one intro and the next. Seven
  // rounds reach just the first repeat.
  EXPECT_EQ(intros, (std::vector<bool>{true, false, false, false, false, true, false}));
}

}  // namespace
}  // namespace triptych
