// The gallery by taps: a category's cards, the picture popup that blocks a second started
// picture and makes a picture current, and the reward tooltips.

#include <gtest/gtest.h>

#include "gallery/gallery.h"
#include "gallery/gallery_categories.h"
#include "gallery/gallery_cell.h"
#include "gallery/picture.h"
#include "gallery/reward_tooltip.h"
#include "headless_game.h"
#include "painting/current_paint.h"
#include "painting/draw.h"
#include "painting/draw_saver.h"
#include "painting/picture_scriptable.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "platform/io/settings_store.h"
#include "platform/ui/button.h"

namespace triptych {
namespace {

class GalleryScenario : public testing::HeadlessGame {
 protected:
  // A player past the gallery lesson (tests/tutorials plays the lesson itself).
  void SetUp() override {
    HeadlessGame::SetUp();
    store->SetInt("tutorialGalleryPassed", 1);
  }
  GalleryCategories& OpenAnimals() {
    SectionLinks::OpenCertain(PictureCategory::ANIMALS);
    Run(0.5);
    return *Gallery::instance->category;
  }
  bool PaintAllowed(GalleryCategories& view) {
    return view.DrawPictureButton->GetComponent<engine::Button>()->interactable;
  }
};

TEST_F(GalleryScenario, OnlyTheStartedPictureCanBePaintedAndAFinishedOneLetsTheNextBeChosen) {
  Play(3);
  PictureScriptable* cat = CurrentPaint::pictureScriptable;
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
  ASSERT_NE(Draw::instance, nullptr);
  EXPECT_TRUE(Draw::instance->isOpened);
  EXPECT_EQ(Draw::instance->referencePaint, view.pictures[1]->pictureInfo->PaintPrefab);
}

TEST_F(GalleryScenario, AnUnearnedRewardShowsItsTooltipAndHidesTheOther) {
  Play(3);
  SectionLinks::Call(SectionLinks::OpenGallery);
  Run(0.5);
  GalleryCell* animals = Gallery::instance->cells[0];
  animals->ClaimChest();
  EXPECT_TRUE(animals->chestTip->plate->activeSelf());
  animals->ClaimEasel();
  EXPECT_FALSE(animals->chestTip->plate->activeSelf());
  EXPECT_TRUE(animals->easelTip->plate->activeSelf());
  animals->ClaimEasel();  // a second tap closes it
  EXPECT_FALSE(animals->easelTip->plate->activeSelf());
}

}  // namespace
}  // namespace triptych
