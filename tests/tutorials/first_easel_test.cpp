// The first easel on the headless game: the start window of level 11 makes way for the
// characters (dialogue 5), then pays one star and flies the easel, once for good.

#include <gtest/gtest.h>

#include "economy/resources_manager.h"
#include "headless_game.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "screens/ui_manager.h"
#include "services/platform_access.h"
#include "tutorials/tutorial_dialoger.h"

namespace triptych::testing {
namespace {

class FirstEaselTest : public HeadlessGame {
 protected:
  // The start window of `level`, left open (nobody presses play).
  UIManager& StartWindow(int level) {
    StartWindowOf(level);
    return *UIManager::Instance();
  }
};

TEST_F(FirstEaselTest, LevelElevenHandsOverTheEaselWithDialogueFiveAndOneStarOnce) {
  UIManager& ui = StartWindow(11);
  TutorialDialoger* dialoger = TutorialDialoger::Instance();
  ASSERT_NE(dialoger, nullptr);
  ASSERT_TRUE(dialoger->Shown());
  EXPECT_EQ(dialoger->dialogueIndex, UIManager::FIRST_MOLBERT_DIALOGUE);
  EXPECT_FALSE(ui.BotHandler->activeSelf()) << "the painting progress makes way";
  EXPECT_EQ(ResourcesManager::Instance().StarsAmount(), 0);
  Shot("first_easel_dialogue.png");
  dialoger->CloseClick();
  Run(0.3);
  EXPECT_TRUE(ui.BotHandler->activeSelf());
  EXPECT_EQ(ResourcesManager::Instance().StarsAmount(), 1);
  EXPECT_EQ(platform_access::GetInt("FirstMolbert", 0), 1);
  EXPECT_GT(ui.flying(), 0) << "the easel flies to the gallery's button of the bar";

  // Back on the start window: nothing more.
  game->scenes().LoadScene(1);
  Run(2.0);
  EXPECT_FALSE(TutorialDialoger::Instance()->Shown());
  EXPECT_EQ(ResourcesManager::Instance().StarsAmount(), 1);
}

TEST_F(FirstEaselTest, ALaterLevelShowsNoDialogueAndPaysNoStar) {
  UIManager& ui = StartWindow(12);
  EXPECT_FALSE(TutorialDialoger::Instance()->Shown());
  EXPECT_TRUE(ui.BotHandler->activeSelf());
  EXPECT_EQ(ResourcesManager::Instance().StarsAmount(), 0);
}

}  // namespace
}  // namespace triptych::testing
