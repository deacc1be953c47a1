// The first endless run's lesson on the headless engine: the frozen board, the taught row,
// only the pointed tile taking presses, the triple that scores 3 and the tile that breaks
// the selection; then the board runs, and a second run goes without the lesson.

#include "endless_game.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/platform_access.h"
#include "tutorials/endless_tutoriual.h"

namespace triptych::testing {
namespace {

class EndlessLessonTest : public EndlessGame {
 protected:
  EndlessTutoriual* Lesson() const {
    return game->scenes().activeScene().FindComponent<EndlessTutoriual>();
  }
};

TEST_F(EndlessLessonTest, TheFirstRunTeachesTheBottomRowOneTileAtATime) {
  OpenEndless(true);
  MainController& c = Controller();
  EXPECT_TRUE(EndlessTutoriual::TimeStopped);
  EXPECT_EQ(game->time().timeScale(), 0.0f);
  EXPECT_TRUE(Shown("Canvas/Hint"));
  const auto row = c.GetLastRow();
  const int taught[] = {0, 0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(row[i]->index, taught[i]) << i;
  EXPECT_EQ(Lesson()->pointerCount(), 1u);
  Shot("endless_lesson.png");
  // The hint follows a change of language.
  auto hint = [this] {
    return game->scenes()
        .activeScene()
        .Find("Canvas/Hint/Label")
        ->GetComponent<engine::Text>()
        ->text;
  };
  EXPECT_EQ(hint(), "Match 3 tiles to remove them");
  Localizer::Instance()->ChooseLanguage(static_cast<int>(Languages::de));
  EXPECT_EQ(hint(), "Wähle 3 gleiche Steine, um sie zu entfernen");
  Localizer::Instance()->ChooseLanguage(static_cast<int>(Languages::en));

  // Only the pointed tile takes a press; the frozen board does not move.
  const float y = c.cardsHandler->position().y;
  Press(row[1]);
  EXPECT_FALSE(row[1]->chosen);
  EXPECT_TRUE(c.CardsColumns[3][1]->blocked);
  Run(1.0);
  EXPECT_EQ(c.cardsHandler->position().y, y);

  for (int i = 0; i < 3; ++i) Press(row[i]);
  EXPECT_EQ(c.pointsCount, 3);
  EXPECT_TRUE(EndlessTutoriual::TimeStopped);
  Press(row[3]);
  Press(row[4]);
  ASSERT_NE(c.Chooser->row(), nullptr);
  EXPECT_EQ(c.Chooser->row()->amount(), 2);
  Press(row[5]);  // the 1 breaks the selection of two 0s
  EXPECT_FALSE(row[3]->chosen || row[4]->chosen);
  EXPECT_EQ(c.Chooser->multiplier, 1);

  EXPECT_FALSE(EndlessTutoriual::TimeStopped);
  EXPECT_EQ(game->time().timeScale(), 1.0f);
  EXPECT_TRUE(EndlessTutoriual::passed());
  EXPECT_FALSE(Shown("Canvas/Hint"));
  EXPECT_FALSE(c.CardsColumns[3][1]->blocked);
  Run(1.0);
  EXPECT_EQ(Lesson()->pointerCount(), 0u);
  EXPECT_LT(c.cardsHandler->position().y, y);  // the board runs again
  // The columns of the triple closed up once time ran again.
  EXPECT_EQ(c.CardsColumns[0].size(), c.CardsColumns[6].size() - 1);
}

TEST_F(EndlessLessonTest, SettingsWaitUntilTheLessonIsPassed) {
  OpenEndless(true);
  TapObject("Canvas/Header/Settings");
  EXPECT_FALSE(Shown("Windows/SettingsHandler"));
  platform_access::SetInt(EndlessTutoriual::kPassedKey, 1);
  EndlessTutoriual::TimeStopped = false;
  TapObject("Canvas/Header/Settings");
  EXPECT_TRUE(Shown("Windows/SettingsHandler"));
  EXPECT_EQ(game->time().timeScale(), 0.0f);
  // The run's settings are the main screen's: music, sounds, vibration and language.
  for (const char* row : {"MusicSlider", "EffectsSlider", "Vibration", "Language"})
    EXPECT_TRUE(Shown(std::string("Windows/SettingsHandler/Settings/Settings/") + row)) << row;
  Run(1.0);
  Shot("endless_settings.png");
  TapObject("Windows/SettingsHandler/Settings/Resume");
  EXPECT_FALSE(Shown("Windows/SettingsHandler"));
}

TEST_F(EndlessLessonTest, ASecondRunKeepsItsDealAndBlocksNothing) {
  platform_access::SetInt(EndlessTutoriual::kPassedKey, 1);
  OpenEndless(true);
  MainController& c = Controller();
  EXPECT_FALSE(EndlessTutoriual::TimeStopped);
  EXPECT_EQ(game->time().timeScale(), 1.0f);
  EXPECT_FALSE(Shown("Canvas/Hint"));
  for (const auto& column : c.CardsColumns)
    for (EndlessCard* card : column) EXPECT_FALSE(card->blocked);
  // The seeded deal, not the taught row.
  std::vector<int> numbers;
  for (EndlessCard* card : c.GetLastRow()) numbers.push_back(card->index);
  EXPECT_NE(numbers, (std::vector<int>{0, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(Lesson()->pointerCount(), 0u);
}

}  // namespace
}  // namespace triptych::testing
