// The gallery lesson on the headless game: the hand and the frame on the second tile, Otto
// inside the category, the paint button breathing in the picture popup, passed for good
// once it closes; and a way out of the framed list for a player without a star.

#include <gtest/gtest.h>

#include "economy/resources_manager.h"
#include "gallery/gallery.h"
#include "gallery/gallery_categories.h"
#include "gallery/gallery_cell.h"
#include "gallery/gallery_popup.h"
#include "gallery/picture.h"
#include "headless_game.h"
#include "painting/current_paint.h"
#include "painting/picture_scriptable.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/io/settings_store.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "screens/current_section.h"
#include "screens/lower_button.h"
#include "screens/lower_buttons.h"
#include "tutorials/gallery_tutorial.h"
#include "tutorials/tutorial_blocker.h"
#include "tutorials/tutorial_dialoger.h"
#include "tutorials/tutorial_pointer.h"

namespace triptych::testing {
namespace {

class GalleryLessonTest : public HeadlessGame {
 protected:
  // A player past the painting lesson, at a level without a lesson of its own.
  void Start(int stars) {
    store->SetInt("tutorialDrawPassed", 1);
    Play(6);
    ResourcesManager::Instance().SetStarsAmount(stars);
  }
  Gallery& OpenGallery() {
    SectionLinks::Call(SectionLinks::OpenGallery);
    Run(0.6);
    return *Gallery::instance;
  }
  GalleryTutorial& lesson() const {
    return *game->scenes().activeScene().FindComponent<GalleryTutorial>(true);
  }
  TutorialBlocker& blocker() const {
    return *game->scenes().activeScene().FindComponent<TutorialBlocker>(true);
  }
  TutorialPointer& hand() const { return *lesson().pointer; }
  static engine::GameObject& Child(engine::Component& of, const char* path) {
    engine::Transform* t = of.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  bool HandShown() const { return hand().gameObject().activeInHierarchy(); }
};

TEST_F(GalleryLessonTest, TheSecondTileThenOttoThenAPictureAndThenNeverAgain) {
  Start(1);
  Gallery& gallery = OpenGallery();
  ASSERT_GE(gallery.cells.size(), 2u);
  GalleryCell& first = *gallery.cells[0];
  GalleryCell& second = *gallery.cells[1];
  // The hand on the second tile's price, everything else framed off, the list still.
  ASSERT_TRUE(HandShown());
  engine::GameObject& price = Child(second, "Lock/OpenForStar");
  EXPECT_EQ(hand().target(), price.transform().position());
  EXPECT_TRUE(blocker().Blocking());
  EXPECT_FALSE(blocker().CellsScroll->enabled());
  EXPECT_EQ(metrics->sink().Count("t_gallery_open"), 1);
  LowerButton* customise = LowerButtons::Instance()->Button(CurrentSection::CUSTOMISE);
  EXPECT_TRUE(customise->blocked()) << "the tile styles wait for the gallery lesson";
  Shot("lesson_gallery_second_tile.png");
  TapObject(Child(first, "Open"));
  Run(0.3);
  EXPECT_FALSE(gallery.category->gameObject().activeSelf()) << "the first tile is framed off";

  // The star opens the second category; the hand moves on to its open button.
  TapObject(price);
  Run(0.3);
  ASSERT_TRUE(gallery.popup->gameObject().activeInHierarchy());
  TapObject(Child(*gallery.popup, "Panel/Accept"));
  ASSERT_TRUE(RunUntil([&] { return second.isOpen(); }, 5));
  Run(3);
  EXPECT_EQ(hand().target(), Child(second, "Open").transform().position());
  EXPECT_TRUE(blocker().Blocking());

  // Inside: Otto speaks first, with the list and the cards still.
  TapObject(Child(second, "Open"));
  Run(0.5);
  GalleryCategories& view = *gallery.category;
  ASSERT_TRUE(view.gameObject().activeInHierarchy());
  TutorialDialoger* dialoger = TutorialDialoger::Instance();
  ASSERT_NE(dialoger, nullptr);
  EXPECT_TRUE(dialoger->Shown());
  EXPECT_EQ(dialoger->dialogueIndex, GalleryTutorial::DIALOGUE);
  EXPECT_FALSE(blocker().PicturesScroll->enabled());
  Shot("lesson_gallery_dialogue.png");
  dialoger->CloseClick();
  Run(0.3);
  EXPECT_FALSE(blocker().Blocking());
  EXPECT_TRUE(blocker().CellsScroll->enabled());
  EXPECT_TRUE(blocker().PicturesScroll->enabled());

  // A picture's popup: its paint button breathes until the popup closes.
  // Nothing under way in this category: every card can be started and glows.
  ASSERT_FALSE(view.pictures.empty());
  for (Picture* card : view.pictures) {
    EXPECT_TRUE(card->selectButton->activeSelf());
    EXPECT_TRUE(card->pulsing());
  }
  Shot("lesson_gallery_cards.png");
  TapObject(view.pictures[0]->gameObject());
  Run(0.6);
  ASSERT_TRUE(view.DrawPicturePopup->activeInHierarchy());
  EXPECT_TRUE(GalleryTutorial::afterTutorial);
  EXPECT_TRUE(lesson().pulsing());
  EXPECT_GT(view.DrawPictureButton->transform().localScale.x, 1.0f);
  Shot("lesson_gallery_paint_button.png");
  view.CloseDraw();
  Run(0.3);
  EXPECT_TRUE(GalleryTutorial::tutorialGalleryPassed());
  EXPECT_FALSE(GalleryTutorial::afterTutorial);
  EXPECT_FALSE(lesson().pulsing());
  EXPECT_EQ(view.DrawPictureButton->transform().localScale.x, 1.0f);
  EXPECT_EQ(metrics->sink().Count("t_pic_shift"), 1);
  EXPECT_FALSE(customise->blocked());

  // Back in the list and after a restart: no hand, no frame, no words.
  view.Back();
  Run(0.6);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(blocker().Blocking());
  game->scenes().LoadScene(1);
  ASSERT_TRUE(WaitForPlay());
  OpenGallery();
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(blocker().Blocking());
  EXPECT_TRUE(blocker().CellsScroll->enabled());
}

TEST_F(GalleryLessonTest, WhileAPictureIsUnderWayTheUntouchedCardsAreOnlyToLookAt) {
  store->SetInt(GalleryTutorial::PASSED_KEY, 1);
  Start(0);
  PictureScriptable* current = CurrentPaint::pictureScriptable;
  ASSERT_NE(current, nullptr);
  current->SetActual(PaintingInfo{{0, 1}});
  SectionLinks::OpenCertain(current->category);
  Run(0.5);
  GalleryCategories& view = *Gallery::instance->category;
  ASSERT_GE(view.pictures.size(), 2u);
  for (Picture* card : view.pictures) {
    const bool untouched = card->pictureInfo != current;
    EXPECT_EQ(card->viewButton->activeSelf(), untouched);
    EXPECT_EQ(card->white->activeSelf(), untouched);
    EXPECT_FALSE(card->selectButton->activeSelf());
    EXPECT_FALSE(card->pulsing());
    EXPECT_EQ(card->ProgressBarText->gameObject().activeSelf(), !untouched);
  }
  Shot("gallery_cards_view_only.png");
}

TEST_F(GalleryLessonTest, WithoutAStarTheFramedListCanStillBeLeftAndTheLessonWaits) {
  Start(0);
  Gallery& gallery = OpenGallery();
  ASSERT_TRUE(blocker().Blocking());
  // The star price leads to the unlock popup, which closes without a star.
  TapObject(Child(*gallery.cells[1], "Lock/OpenForStar"));
  Run(0.3);
  ASSERT_TRUE(gallery.popup->gameObject().activeInHierarchy());
  TapObject(Child(*gallery.popup, "Panel/Accept"));
  Run(0.5);
  EXPECT_FALSE(gallery.cells[1]->isOpen());
  // The header is never framed: its close button leads home.
  TapObject(Child(gallery, "Content/List/Close"));
  Run(0.3);
  EXPECT_FALSE(gallery.isOpened);
  EXPECT_FALSE(GalleryTutorial::tutorialGalleryPassed());
  // Next time the lesson is there again.
  OpenGallery();
  EXPECT_TRUE(HandShown());
  EXPECT_TRUE(blocker().Blocking());
}

}  // namespace
}  // namespace triptych::testing
