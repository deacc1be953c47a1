// Texts by language: first start in English, switching languages (stored, announced),
// fallbacks for missing texts and codes, the shipped tables and text formatting.

#include "services/localizer.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "services/localizing_text.h"
#include "services/service_fixture.h"
#include "services/text_case.h"

namespace triptych {
namespace {

// Checks how texts are looked up by code and language, from a small built-in table and from the
// shipped ones, and how labels follow a change of language. The localizer is a single static
// instance and its ChoseLanguage event is static too, so both are cleared before and after each
// test. A test first creates the localizer from rows, then chooses a language, which stores the
// number, announces the change and lets labels fetch their text again.
class LocalizerTest : public testing::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    Localizer::Destroy();
    Localizer::ChoseLanguage.Clear();
  }
  void TearDown() override {
    Localizer::Destroy();
    // Listeners may capture a test's local variables, so they are removed here and cannot be
    // called by a later test.
    Localizer::ChoseLanguage.Clear();
    ServiceFixture::TearDown();
  }
  // Each row holds the code, then Russian, English and German. The second row has English only and
  // the third repeats the first code, for the fallback and duplicate checks.
  static std::vector<LocalizeElement> Table() {
    return {{"Next level", "Следующий уровень", "Next level", "Nächstes Level"},
            {"Only English", "", "Only English", ""},
            {"Next level", "дубль", "duplicate", "Duplikat"}};
  }
};

TEST_F(LocalizerTest, WithoutALocalizerTheCodeItselfIsTheText) {
  EXPECT_EQ(Localizer::GetText("Next level"), "Next level");
  // Placeholders are filled even when the text is only the code itself.
  EXPECT_EQ(Localizer::GetText("Level {0}", {"4"}), "Level 4");
}

TEST_F(LocalizerTest, FirstStartIsEnglishAndAStoredLanguageIsAppliedOnCreation) {
  EXPECT_EQ(Localizer::Create(Table()).language(), Languages::en);
  EXPECT_EQ(Localizer::GetText("Next level"), "Next level");
  Localizer::Destroy();
  // The stored number is read on creation, so it has to be written before the second Create; 2
  // stands for German.
  store().SetInt("Language", 2);
  EXPECT_EQ(Localizer::Create(Table()).language(), Languages::de);
  EXPECT_EQ(Localizer::GetText("Next level"), "Nächstes Level");
}

TEST_F(LocalizerTest, ChoosingALanguageStoresItAnnouncesItAndIgnoresUnknownNumbers) {
  Localizer& loc = Localizer::Create(Table());
  int announced = 0;
  Localizer::ChoseLanguage.Subscribe([&] { ++announced; });
  struct Case {
    int choice;
    Languages language;
    const char* text;
  };
  // Numbers 0, 1 and 2 are Russian, English and German. 7 and -1 keep the German chosen before
  // them but are still stored and announced, so the announcements rise with every case.
  const Case cases[] = {{0, Languages::ru, "Следующий уровень"},
                        {2, Languages::de, "Nächstes Level"},
                        {7, Languages::de, "Nächstes Level"},  // stored, but not applied
                        {-1, Languages::de, "Nächstes Level"},
                        {1, Languages::en, "Next level"}};
  int expectedAnnounced = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    loc.ChooseLanguage(c.choice);
    EXPECT_EQ(++expectedAnnounced, announced);
    // The default -99 is none of the choices, so a missing key cannot pass for the stored -1.
    EXPECT_EQ(store().GetInt("Language", -99), c.choice);
    EXPECT_EQ(loc.language(), c.language);
    EXPECT_EQ(Localizer::GetText("Next level"), c.text);
  }
}

TEST_F(LocalizerTest, MissingTextFallsBackToEnglishAndAMissingCodeToTheCode) {
  Localizer& loc = Localizer::Create(Table());
  loc.ChooseLanguage(0);
  EXPECT_EQ(Localizer::GetText("Only English"), "Only English");
  EXPECT_EQ(Localizer::GetText("No such code"), "No such code");
  EXPECT_EQ(Localizer::GetText("Next level"), "Следующий уровень");  // the first row wins
}

// A broken table may give no rows or rows without English text; either is accepted, as long as
// nothing throws.
TEST_F(LocalizerTest, BrokenTablesGiveNoRowsInsteadOfFailing) {
  for (const char* json : {"", "not json", "[1, 2]", "{\"a\": 5}", "{\"a\": {\"en\": 3}}"}) {
    SCOPED_TRACE(json);
    const auto rows = Localizer::ParseTable(json, "test");
    for (const auto& row : rows) EXPECT_TRUE(row.en.empty());
  }
  EXPECT_TRUE(Localizer::LoadTables("/nonexistent/texts").empty());
}

TEST_F(LocalizerTest, ShippedTablesHaveEveryLanguageForTheLevelScreenCodes) {
  const auto rows = Localizer::LoadTables(TRIPTYCH_SOURCE_DIR "/assets/texts");
  ASSERT_FALSE(rows.empty());
  // Every shipped row is checked in all three languages, not just the codes listed below.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.textCode);
    EXPECT_FALSE(row.ru.empty());
    EXPECT_FALSE(row.en.empty());
    EXPECT_FALSE(row.de.empty());
  }
  Localizer::Create(rows).ChooseLanguage(2);
  for (const char* code :
       {"Level", "LEVEL", "Free", "Next level", "Try again", "Level {0}", "SURRENDER", "EXIT LEVEL",
        "MEDIUM", "HARD", "Full", "on", "off", "Collect 3 identical chips", "Click to mix chips"}) {
    SCOPED_TRACE(code);
    const std::string text = Localizer::GetText(code);
    EXPECT_FALSE(text.empty());
  }
  EXPECT_EQ(Localizer::GetText("Level {0}", {"12"}), "Level 12");
  // German keeps the word Level, so this text is the one that shows the German column is in use.
  EXPECT_EQ(Localizer::GetText("Free"), "Gratis");
}

TEST_F(LocalizerTest, ChoosingALanguageUpdatesEveryLabelAtOnce) {
  Localizer::Create(Table());
  auto& scene = engine().scenes().activeScene();
  auto& title = scene.CreateObject("title");
  engine::Text& titleText = title.AddComponent<engine::Text>();
  // The true asks for capitals, so the title reads NEXT LEVEL, while the hint, made without it,
  // keeps its case.
  title.AddComponent<LocalizingText>("Next level", true);
  auto& hint = scene.CreateObject("hint");
  engine::Text& hintText = hint.AddComponent<engine::Text>();
  hint.AddComponent<LocalizingText>("Only English");
  engine().Step();  // labels fill themselves when started
  EXPECT_EQ(titleText.text, "NEXT LEVEL");
  Localizer::Instance()->ChooseLanguage(0);
  EXPECT_EQ(titleText.text, "СЛЕДУЮЩИЙ УРОВЕНЬ");
  // The hint has no Russian text, so it stays in English while the title changes.
  EXPECT_EQ(hintText.text, "Only English");
  Localizer::Instance()->ChooseLanguage(2);
  EXPECT_EQ(titleText.text, "NÄCHSTES LEVEL");
  title.Destroy();
  engine().Step();
  Localizer::Instance()->ChooseLanguage(1);  // a destroyed label no longer listens
  // Both labels subscribed when they started; only the hint's subscription is left after the title
  // is gone.
  EXPECT_EQ(Localizer::ChoseLanguage.ListenerCount(), 1u);
}

// Letters without a capital here, ß and the Chinese signs, stay as they are, and bytes that are
// not valid UTF-8 come back unchanged.
TEST(TextCaseTest, UpperCasesTheThreeLanguages) {
  const std::pair<const char*, const char*> cases[] = {
      {"level 5", "LEVEL 5"},   {"Уровень", "УРОВЕНЬ"},
      {"ёлка", "ЁЛКА"},         {"Nächstes Öl über", "NÄCHSTES ÖL ÜBER"},
      {"Straße", "STRAßE"},     {"已经", "已经"},
      {"\xff\xc3", "\xff\xc3"},
  };
  for (const auto& [text, upper] : cases) EXPECT_EQ(ToUpperText(text), upper) << text;
}

// A placeholder is replaced only if its number has an argument. The 20-digit number is too large
// for 64 bits and must be left in place, not wrap round or throw.
TEST(FormatTextTest, ReplacesNumberedPlaceholdersOnly) {
  const std::tuple<const char*, std::vector<std::string>, const char*> cases[] = {
      {"Level {0}", {"3"}, "Level 3"}, {"{1}/{0}", {"a", "b"}, "b/a"},
      {"{0}{0}", {"x"}, "xx"},         {"{2} stays", {"a"}, "{2} stays"},
      {"{} {x} {", {"a"}, "{} {x} {"}, {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
  };
  for (const auto& [text, args, expected] : cases)
    EXPECT_EQ(FormatText(text, args), expected) << text;
}

}  // namespace
}  // namespace triptych
