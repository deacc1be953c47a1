// The level versions record, their comparison, and the check a level file passes.

#include <gtest/gtest.h>

#include "cloud_folder.h"
#include "formats/format.h"
#include "platform/log.h"
#include "startup/compare_versions.h"
#include "startup/level_check.h"
#include "startup/version.h"

namespace {

using triptych::CompareVersions;
using triptych::LevelCheck;
using triptych::Version;

// Three checks that stand between a level file in the cloud and the game. A version record is
// parsed from JSON text, two records are compared to get the numbers of the level files to fetch,
// and a level's bytes are decoded and refused if no board can be built from them. The tests are
// independent of each other; the first two run on tables of cases, the last derives its bad levels
// from a shipped one.
TEST(VersionRecord, ParsesWhatTheCloudSendsAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<int> version;
  };
  const Case cases[] = {
      {R"({"version":[1,1,3]})", true, {1, 1, 3}},
      {R"({"version":[]})", true, {}},
      {R"({ "version" : [2, 7], "note": "kept out" })", true, {2, 7}},
      {"<html><body>Welcome to nginx!</body></html>", false, {}},
      {R"({"version":[1,2,)", false, {}},  // truncated
      {R"({"version":[1,"2"]})", false, {}},
      {R"({"version":[1.5]})", false, {}},
      {R"({"version":[99999999999]})", false, {}},
      {R"([1,2,3])", false, {}},
      {R"({"versions":[1]})", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Declared anew for each case, so a reason found below was written by this call and not by an
    // earlier refusal.
    std::string why;
    std::optional<Version> v = Version::Parse(c.text, &why);
    EXPECT_EQ(v.has_value(), c.ok);
    // EXPECT does not stop the test, so the value is read only if there is one.
    if (v) {
      EXPECT_EQ(v->version, c.version);
    } else {
      EXPECT_FALSE(why.empty());
    }
  }
  const Version v{{4, 1, 2}};
  EXPECT_EQ(Version::Parse(v.ToJson()), v);
}

TEST(CompareVersions, OffersChangedAndNewFilesWithinTheCloudsLength) {
  struct Case {
    std::vector<int> local, cloud, offered;
  };
  // Offered numbers count from 1: local 1,1,1 against cloud 1,2,1,1 gives 2 (1 differs from 2) and
  // 4 (no local entry), while equal entries are skipped.
  const Case cases[] = {
      {{1, 1, 1}, {1, 2, 1, 1}, {2, 4}},
      {{1, 1, 1}, {1, 1, 1}, {}},
      {{3, 3, 3, 3}, {3, 2}, {2}},  // a shorter cloud array: files past it are never offered
      {{}, {1, 1}, {1, 2}},
      {{2}, {1}, {1}},  // any difference counts, also an older cloud file
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareVersions(Version{c.local}, Version{c.cloud}), c.offered);
  }
}

TEST(LevelCheck, KeepsPlayableLevelsAndRefusesWhatCannotBeBuilt) {
  engine::log::SetQuiet(true);
  const std::vector<std::uint8_t> shipped = startuptest::ShippedLevel(3);
  ASSERT_FALSE(shipped.empty()) << "content not baked";
  std::optional<triptych::ExportInfo> level = LevelCheck::Decode(shipped);
  ASSERT_TRUE(level.has_value());

  std::string why;
  EXPECT_FALSE(LevelCheck::Decode(std::vector<std::uint8_t>{'<', 'h', 't', 'm', 'l', '>'}, &why));
  EXPECT_NE(why.find("unreadable"), std::string::npos);
  std::vector<std::uint8_t> truncated(shipped.begin(), shipped.begin() + shipped.size() / 2);
  EXPECT_FALSE(LevelCheck::Decode(truncated));

  // Decodes, but a later stage of a later variant asks for a board the game refuses.
  triptych::ExportInfo huge = *level;
  huge.FinalInfos.back().finalInfo.back().map.width = 100000;
  EXPECT_FALSE(LevelCheck::Decode(triptych::Format::ToByteArray(huge), &why));
  // The string still held the "unreadable" reason from the first refusal, so this also shows that
  // a new refusal replaces the old text.
  EXPECT_NE(why.find("cannot be built"), std::string::npos);

  // Copied from the good level again, not from the oversized one, so the cleared stage list is the
  // only thing that can cause this refusal.
  triptych::ExportInfo empty = *level;
  empty.FinalInfos.front().finalInfo.clear();
  EXPECT_FALSE(LevelCheck::Decode(triptych::Format::ToByteArray(empty)));
}

}  // namespace
