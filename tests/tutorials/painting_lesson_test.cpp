// The painting lesson on the headless game: one part, the paint button, then the hint and
// the garland; its progress across a restart; the garland after it; the easel's dialogue.

#include <gtest/gtest.h>

#include <vector>

#include "economy/resources_manager.h"
#include "headless_game.h"
#include "painting/draw.h"
#include "painting/new_point_blue.h"
#include "painting/paint_complete.h"
#include "painting/paint_with_shapes.h"
#include "painting/section_links.h"
#include "painting/tutorial_state.h"
#include "platform/core/game_object.h"
#include "platform/io/settings_store.h"
#include "platform/ui/button.h"
#include "screens/current_section.h"
#include "screens/lower_button.h"
#include "screens/lower_buttons.h"
#include "services/platform_access.h"
#include "tutorials/meta_tutorial_manager.h"
#include "tutorials/tutorial_pointer.h"

namespace triptych::testing {
namespace {

class PaintingLessonTest : public HeadlessGame {
 protected:
  Draw& OpenEasel() {
    SectionLinks::Call(SectionLinks::OpenCreate);
    Run(0.2);
    EXPECT_NE(Draw::instance, nullptr);
    return *Draw::instance;
  }
  MetaTutorialManager& lesson() {
    return *Find("MetaCanvas/PaintingScreen/MetaTutorial")->GetComponent<MetaTutorialManager>();
  }
  TutorialPointer& hand() { return *lesson().pointer; }
  // Whether CREATE, HOME, CUSTOMISE and GALLERY are blocked.
  static std::vector<bool> BarBlocked() {
    std::vector<bool> blocked;
    for (auto s : {CurrentSection::CREATE, CurrentSection::HOME, CurrentSection::CUSTOMISE,
                   CurrentSection::GALLERY})
      blocked.push_back(LowerButtons::Instance()->Button(s)->blocked());
    return blocked;
  }
  bool HintShown() { return Shown("MetaCanvas/PaintingScreen/MetaTutorial/TextPanel"); }
  void Reload() {
    game->scenes().LoadScene(1);
    ASSERT_TRUE(WaitForPlay());
  }
};

TEST_F(PaintingLessonTest, TheFirstPictureIsTaughtPartThenButtonThenTheRestWithAHint) {
  Play(3);
  ResourcesManager::Instance().SetPaintsAmount(40);
  Draw& draw = OpenEasel();
  ASSERT_NE(draw.paint, nullptr);
  ASSERT_GE(draw.paint->points.size(), 4u);
  // The bar offers the easel alone while the lesson runs.
  EXPECT_EQ(BarBlocked(), (std::vector<bool>{false, true, true, true}));
  // Only the first part reacts.
  TapObject(draw.paint->points[1]->gameObject());
  EXPECT_EQ(draw.paint->currentPoint, nullptr);
  Run(0.6);
  ASSERT_TRUE(hand().Shown());
  EXPECT_EQ(hand().target().x, draw.paint->points[0]->transform().position().x);
  Shot("lesson_painting_first_part.png");
  TapObject(draw.paint->points[0]->gameObject());
  EXPECT_EQ(draw.paint->currentPoint, draw.paint->points[0]);
  EXPECT_EQ(hand().target().x, draw.MainButton->transform().position().x);
  EXPECT_EQ(metrics->sink().Count("t_paintscene3"), 1);
  TapObject(draw.MainButton->gameObject());
  Run(1.6);
  EXPECT_EQ(MetaTutorialManager::currentIndex(), 1);
  EXPECT_TRUE(HintShown());
  EXPECT_TRUE(lesson().garlandRunning());
  // Three seconds without painting: the hand on the first part left.
  Run(3.2);
  ASSERT_TRUE(hand().Shown());
  EXPECT_EQ(hand().target().x, draw.paint->points[1]->transform().position().x);
  // The next paint hides the hint; the lesson goes on where it was after a restart.
  TapObject(draw.paint->points[1]->gameObject());
  TapObject(draw.MainButton->gameObject());
  Run(1.6);
  EXPECT_FALSE(HintShown());
  EXPECT_EQ(MetaTutorialManager::currentIndex(), 2);
  Reload();
  OpenEasel();
  Run(0.2);
  EXPECT_TRUE(HintShown()) << "two parts painted: the hint comes back";
  EXPECT_FALSE(MetaTutorialManager::tutorialDrawPassed());
}

TEST_F(PaintingLessonTest, TheFirstPicturesClaimGivesTheBarBackButCustomiseWaitsForTheGallery) {
  Play(3);
  ResourcesManager::Instance().SetPaintsAmount(40);
  OpenEasel();
  ASSERT_EQ(BarBlocked(), (std::vector<bool>{false, true, true, true}));
  TutorialState::FirstPictureClaimed();
  EXPECT_TRUE(MetaTutorialManager::tutorialDrawPassed());
  EXPECT_EQ(BarBlocked(), (std::vector<bool>{false, false, true, false}));
}

// The first picture's claim passes the lesson, pays once and leads home, where the easel's
// button now leads to the gallery.
TEST_F(PaintingLessonTest, TheFirstPicturesClaimPassesTheLessonAndLeadsHome) {
  Play(3);
  ResourcesManager& r = ResourcesManager::Instance();
  r.SetPaintsAmount(40);
  Draw& draw = OpenEasel();
  ASSERT_NE(draw.paint, nullptr);
  const int parts = int(draw.paint->points.size());
  for (int i = 0; i < parts; ++i) {
    TapObject(draw.paint->points[size_t(i)]->gameObject());
    TapObject(draw.MainButton->gameObject());
    Run(1.6);
  }
  Run(2.5);
  PaintComplete& window = *draw.paintComplete;
  ASSERT_TRUE(Shown("MetaWindows/PaintComplete"));
  const int paid = r.Coins();
  EXPECT_GT(paid, 0);
  TapObject(window.claimButton->gameObject());
  Run(12);
  EXPECT_TRUE(MetaTutorialManager::tutorialDrawPassed());
  EXPECT_FALSE(Shown("MetaWindows/PaintComplete"));
  EXPECT_FALSE(draw.isOpened) << "the claim leads home";
  EXPECT_TRUE(draw.GalleryButton->activeSelf());
  EXPECT_EQ(PaintComplete::CompletedCount(), 1);
  EXPECT_EQ(r.Coins(), paid);
  // Shown again, the finished picture opens no second window.
  OpenEasel();
  Run(3);
  EXPECT_FALSE(Shown("MetaWindows/PaintComplete"));
}

TEST_F(PaintingLessonTest, AfterTheLessonTheGarlandStartsThreeSecondsAfterOpening) {
  store->SetInt(MetaTutorialManager::PASSED_KEY, 1);
  Play(3);
  ResourcesManager::Instance().SetPaintsAmount(40);
  Draw& draw = OpenEasel();
  ASSERT_NE(draw.paint, nullptr);
  // Every part reacts; nothing is pointed at.
  TapObject(draw.paint->points[2]->gameObject());
  EXPECT_EQ(draw.paint->currentPoint, draw.paint->points[2]);
  Run(2.5);
  EXPECT_FALSE(lesson().garlandRunning());
  Run(1);
  EXPECT_TRUE(lesson().garlandRunning());
  EXPECT_FALSE(HintShown());
  EXPECT_FALSE(hand().Shown());
}

TEST_F(PaintingLessonTest, TheEaselIsIntroducedOnLevelFourUntilTheLessonIsPassed) {
  Play(4);
  OpenEasel();
  Run(0.2);
  EXPECT_TRUE(Shown("Dialogues/Background"));
}

}  // namespace
}  // namespace triptych::testing
