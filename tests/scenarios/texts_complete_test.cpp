// Every text of the game in Russian, English and German: each row of the shipped tables has
// all three, and every code the code or the scenes ask for while the scenario tests run has
// a row (any test of this program that shows a code without one fails at its end).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "services/localizer.h"

namespace triptych::testing {
namespace {

TEST(TextsTest, EveryRowHasAllThreeLanguages) {
  const auto folder = std::filesystem::path(TRIPTYCH_ASSETS) / "texts";
  ASSERT_TRUE(std::filesystem::exists(folder)) << "content not baked";
  const std::vector<LocalizeElement> rows = Localizer::LoadTables(folder.string());
  ASSERT_FALSE(rows.empty());
  for (const LocalizeElement& row : rows) {
    EXPECT_FALSE(row.ru.empty()) << row.textCode << " has no Russian";
    EXPECT_FALSE(row.en.empty()) << row.textCode << " has no English";
    EXPECT_FALSE(row.de.empty()) << row.textCode << " has no German";
  }
}

// The codes the code asks the localiser for by name have rows.
TEST(TextsTest, EveryCodeTheCodeAsksForHasARow) {
  const auto folder = std::filesystem::path(TRIPTYCH_ASSETS) / "texts";
  std::set<std::string> known;
  for (const LocalizeElement& row : Localizer::LoadTables(folder.string()))
    known.insert(row.textCode);
  const std::regex call(R"re((?:GetText|LocalizingText>)\(\s*"([^"\\]+)")re");
  int asked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(TRIPTYCH_SOURCE_DIR) / "src")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator m(source.begin(), source.end(), call), end; m != end; ++m) {
      ++asked;
      EXPECT_TRUE(known.count((*m)[1].str()) == 1)
          << entry.path().filename().string() << " asks for \"" << (*m)[1].str()
          << "\", which no table has";
    }
  }
  EXPECT_GT(asked, 10) << "the search found the calls";
}

// After all the tests of a run: no code was asked for that the tables lack.
class MissingTexts : public ::testing::Environment {
 public:
  void TearDown() override {
    for (const std::string& code : Localizer::MissingCodes())
      ADD_FAILURE() << "no text for the code \"" << code << "\"";
  }
};

const auto* const kMissingTexts = ::testing::AddGlobalTestEnvironment(new MissingTexts);

}  // namespace
}  // namespace triptych::testing
