// The characters' dialogues: the file's damage cases, the typewriter, and a dialogue run
// through its buttons on the headless game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "headless_game.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "tutorials/dialogue.h"
#include "tutorials/dialogues_loader.h"
#include "tutorials/tutorial_dialoger.h"

namespace triptych::testing {
namespace {

// Dialogues are followed from their JSON file to the closed panel. The loader tests feed texts and
// paths to the parser and expect either data or a reason. The fixture then starts a dialogue by
// number in a detached coroutine, and its flag turns true only when that dialogue lets its caller
// go on. Between the two, taps and game time drive the typewriter, and the tests read the typed
// text, the phrase counter and the visible objects.
struct Damage {
  const char* name;
  const char* text;
};

TEST(DialoguesFile, DamagedFilesAreRefusedWithTheirReason) {
  const Damage cases[] = {
      {"empty", ""},
      {"cut short", R"({"data": [{"texts": ["a"], "isRight": [tr)"},
      {"not an object", "[1, 2]"},
      {"no data array", R"({"data": 3})"},
      {"a dialogue is not an object", R"({"data": [7]})"},
      {"an array missing", R"({"data": [{"texts": ["a"], "isRight": [true]}]})"},
      {"arrays of other lengths",
       R"({"data": [{"texts": ["a", "b"], "isRight": [true], "character": [0]}]})"},
      {"a side that is not true or false",
       R"({"data": [{"texts": ["a"], "isRight": [1], "character": [0]}]})"},
      {"a negative speaker",
       R"({"data": [{"texts": ["a"], "isRight": [true], "character": [-1]}]})"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(DialoguesLoader::Parse(c.text, error));
    EXPECT_FALSE(error.empty());
  }
  // Three arrays of length zero agree with each other, so a dialogue without phrases is accepted
  // and keeps its index; the filled one after it is still number 1.
  std::string error;
  const auto good = DialoguesLoader::Parse(
      R"({"data": [{"texts": [], "isRight": [], "character": []},
                   {"texts": ["a", "b"], "isRight": [false, true], "character": [0, 1]}]})",
      error);
  ASSERT_TRUE(good) << error;
  ASSERT_EQ(good->data.size(), 2u);
  EXPECT_EQ(good->data[1].isRight[1], true);
  EXPECT_EQ(good->data[1].character[1], 1);
  EXPECT_FALSE(DialoguesLoader::Load("/no/such/Dialogues/data.json", error));
  EXPECT_FALSE(DialoguesLoader::Load("/tmp", error)) << "a folder is not a file";
}

TEST(DialoguesFile, TheShippedFileHoldsTheDialoguesTheGameStarts) {
  std::string error;
  const auto data = DialoguesLoader::Load(
      std::filesystem::path(TRIPTYCH_ASSETS) / "Dialogues" / "data.json", error);
  ASSERT_TRUE(data) << error;
  // Dialogues are addressed by index from 0, so reading number 5 below needs at least six entries.
  ASSERT_GE(data->data.size(), 6u);
  for (int n : {3, 4, 5}) {
    SCOPED_TRACE("dialogue " + std::to_string(n));
    const DialogueData& d = data->data[static_cast<std::size_t>(n)];
    EXPECT_FALSE(d.texts.empty());
    for (int c : d.character) EXPECT_LT(c, 2) << "two characters speak";
  }
}

// The arguments are pointers kept in the coroutine's frame, so the dialoger and the flag must
// outlive the dialogue; the flag is therefore a fixture member and not a local of the test.
engine::Task<> Await(TutorialDialoger* dialoger, int number, bool* done) {
  co_await dialoger->StartDialogue(number);
  *done = true;
}

class DialoguesTest : public HeadlessGame {
 protected:
  TutorialDialoger& dialoger() { return *TutorialDialoger::Instance(); }
  std::string Typed() { return dialoger().dialogue->text->text; }
  bool done = false;
  // The flag is cleared before the launch, because a dialogue that cannot start finishes at once
  // and sets it again. One step is enough for the panel to show, or for that early return to be
  // seen.
  void Start(int number) {
    done = false;
    game->StartDetached(Await(&dialoger(), number, &done));
    game->Step();
  }
};

TEST_F(DialoguesTest, PhrasesAreTypedCountedAndClosedThroughTheButtons) {
  Play(12);
  ASSERT_TRUE(dialoger().Ready());
  Start(3);
  EXPECT_TRUE(Shown("Dialogues/Background"));
  EXPECT_EQ(dialoger().process(), "1/3");
  EXPECT_EQ(dialoger().currentCharacter, 0);
  EXPECT_TRUE(Shown("Dialogues/Background/Card/LeftName"));
  EXPECT_FALSE(Shown("Dialogues/Background/Card/RightName"));
  // Mid-typewriter: part of the phrase is there.
  Run(0.3);
  const std::string whole = Localizer::GetText("Dialogue 3.1");
  EXPECT_GT(Typed().size(), 0u);
  EXPECT_LT(Typed().size(), whole.size());
  // Searching backwards from position 0 can match only at the start, so the typed text must be a
  // prefix of the phrase. An empty text would match too, which is why its size is checked first.
  EXPECT_EQ(whole.rfind(Typed(), 0), 0u);
  // A tap while typing finishes the phrase, the next one goes on.
  TapObject(*Find("Dialogues/Background/Card/Next"));
  EXPECT_EQ(Typed(), whole);
  EXPECT_EQ(dialoger().process(), "1/3");
  TapObject(*Find("Dialogues/Background/Card/Next"));
  EXPECT_EQ(dialoger().process(), "2/3");
  EXPECT_EQ(dialoger().currentCharacter, 1);
  EXPECT_TRUE(Shown("Dialogues/Background/Otto"));
  EXPECT_FALSE(Shown("Dialogues/Background/Mira"));
  EXPECT_TRUE(Shown("Dialogues/Background/Card/RightName"));
  EXPECT_FALSE(Shown("Dialogues/Background/Card/LeftName"));
  // The wait lets the second phrase finish typing. Without it the next tap would only complete the
  // phrase, and the counter would stay at 2/3 instead of reaching 3/3.
  Run(3);
  TapObject(*Find("Dialogues/Background/Card/Next"));
  Run(3);
  EXPECT_EQ(dialoger().process(), "3/3");
  EXPECT_FALSE(done);
  TapObject(*Find("Dialogues/Background/Card/Next"));
  // The tap closes the panel; this step gives the waiting coroutine its turn to resume and set the
  // flag.
  game->Step();
  EXPECT_FALSE(Shown("Dialogues/Background"));
  EXPECT_TRUE(done) << "the caller goes on once the panel is closed";

  // The close button ends a dialogue on its first phrase.
  Start(4);
  EXPECT_EQ(dialoger().process(), "1/3");
  TapObject(*Find("Dialogues/Background/Card/Close"));
  game->Step();
  EXPECT_FALSE(Shown("Dialogues/Background"));
  EXPECT_TRUE(done);
}

TEST_F(DialoguesTest, ADialogueMidTypewriterInEveryLanguage) {
  Play(12);
  const char* names[] = {"ru", "en", "de"};
  // The language number is also the index into the names above, so both must keep the same order.
  for (int language : {0, 1, 2}) {
    Localizer::Instance()->ChooseLanguage(language);
    Start(3);
    // Long enough for a good part of the phrase, short enough that typing goes on; the check below
    // keeps a finished phrase out of the picture.
    Run(0.9);
    EXPECT_TRUE(dialoger().dialogue->typing());
    Shot(std::string("dialogue_typing_") + names[language] + ".png");
    dialoger().CloseClick();
    // Lets the closed dialogue's coroutine finish before the next round clears the flag and starts
    // the same dialogue again.
    game->Step();
  }
}

TEST_F(DialoguesTest, WithoutDialogueDataOrForAnUnknownNumberTheCallerGoesOnAtOnce) {
  Play(12);
  Start(9);
  EXPECT_TRUE(done) << "no dialogue 9";
  EXPECT_FALSE(Shown("Dialogues/Background"));

  const auto damaged = folder / "data.json";
  std::ofstream(damaged) << R"({"data": [{"texts": ["a"], )";
  // Replaces the data already loaded for the level. Dialogue 3 is one the shipped file has, so its
  // immediate return below comes from the failed load and not from an unknown number.
  DialoguesLoader::Init(dialoger(), damaged);
  EXPECT_TRUE(dialoger().Failed());
  Start(3);
  EXPECT_TRUE(done);
  EXPECT_FALSE(Shown("Dialogues/Background"));
  // The level goes on.
  ASSERT_FALSE(OpenTiles().empty());
  TapTile(OpenTiles().front());
  Run(0.5);
  // One tile in the tray shows that the tap reached the board, so no panel was left over it.
  EXPECT_EQ(Board().lower.Cards.size(), 1u);
}

TEST_F(DialoguesTest, MarkupIsNeverTypedHalfWay) {
  Play(12);
  Dialogue& box = *dialoger().dialogue;
  // Opened directly, without a dialogue number, so that the box can be given a text of the test's
  // own.
  dialoger().Open();
  box.Show("ab<b>c</b>");
  EXPECT_EQ(Typed(), "a");
  // The first letter stands as soon as the text is shown, and one more follows per step. One and a
  // half steps hold one tick but not two, so exactly "b" is added.
  Run(Dialogue::STEP * 1.5);
  EXPECT_EQ(Typed(), "ab");
  Run(Dialogue::STEP * 1.5);
  // The letter "c" arrives together with both of its tags, so a cut such as "ab<b" never reaches
  // the screen.
  EXPECT_EQ(Typed(), "ab<b>c</b>");
  EXPECT_FALSE(box.typing());
  // Cyrillic letters are typed whole, never half a character.
  box.Show("Мир");
  // This letter takes two bytes in UTF-8; a typewriter that counted bytes would show a broken
  // character here.
  EXPECT_EQ(Typed(), "М");
}

}  // namespace
}  // namespace triptych::testing
