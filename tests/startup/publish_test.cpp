// Publishing level files as a cloud folder: versions go up exactly for the changed files.

#include <gtest/gtest.h>

#include "cloud_folder.h"
#include "platform/log.h"
#include "startup/cloud_publisher.h"

namespace {

using startuptest::ReadBytes;
using startuptest::ReadText;
using startuptest::ShippedLevel;
using startuptest::WriteFile;
using triptych::CloudPublisher;

// Publishes a small source folder into an output folder and reads back the version list, in which
// the first entry belongs to base1.level, the second to base2.level and so on. Tests publish into
// the same output several times, because a file counts as changed by comparison with what was
// published there before.
class Publish : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetQuiet(true);
    ASSERT_FALSE(ShippedLevel(1).empty()) << "content not baked";
    for (int n = 1; n <= 3; ++n) Put(n, ShippedLevel(n));
  }
  void Put(int n, const std::vector<std::uint8_t>& bytes) {
    WriteFile(source.Path() / "Data" / ("base" + std::to_string(n) + ".level"), bytes);
  }
  std::string Versions() const { return ReadText(out.Path() / "Version/version.json"); }
  startuptest::Scratch source, out;
};

TEST_F(Publish, VersionsRiseForChangedAndNewFilesOnly) {
  CloudPublisher::Report first = CloudPublisher::Publish(source.Path(), out.Path());
  ASSERT_TRUE(first.Ok());
  EXPECT_EQ(first.changed, 3);
  EXPECT_EQ(Versions(), R"({"version":[1,1,1]})");  // as shipped: nothing to offer
  EXPECT_EQ(ReadBytes(out.Path() / "Data/base2.level"), ShippedLevel(2));

  // Publishing the same files again must leave the list alone, or players would be offered levels
  // they already have.
  EXPECT_EQ(CloudPublisher::Publish(source.Path(), out.Path()).changed, 0);
  EXPECT_EQ(Versions(), R"({"version":[1,1,1]})");

  Put(2, ShippedLevel(9));
  Put(4, ShippedLevel(10));
  // The source may be given as the folder above Data or, as here, as Data itself.
  CloudPublisher::Report next = CloudPublisher::Publish(source.Path() / "Data", out.Path());
  ASSERT_TRUE(next.Ok());
  EXPECT_EQ(next.changed, 2);
  // Level 2 rises from 1 to 2, and level 4, not published before, starts at 1.
  EXPECT_EQ(Versions(), R"({"version":[1,2,1,1]})");
}

// The build's and the content's level folders carry the versions players already hold:
// published unchanged, nothing is offered; a file changed afterwards goes one above it.
TEST_F(Publish, NewFilesStartAtTheVersionTheSourceGivesThem) {
  WriteFile(source.Path() / "Version/version.json", std::string(R"({"version":[2,2,2]})"));
  ASSERT_TRUE(CloudPublisher::Publish(source.Path(), out.Path()).Ok());
  EXPECT_EQ(Versions(), R"({"version":[2,2,2]})");
  Put(2, ShippedLevel(9));
  Put(4, ShippedLevel(10));  // beyond the source's record: a new level
  ASSERT_TRUE(CloudPublisher::Publish(source.Path() / "Data", out.Path()).Ok());
  // Level 2 goes from 2 to 3, levels 1 and 3 keep 2, and level 4 has no entry in the source's
  // record of three, so it starts at 1.
  EXPECT_EQ(Versions(), R"({"version":[2,3,2,1]})");

  // An empty output has no earlier versions to continue from, so with an unreadable source record
  // all four levels start at 1.
  startuptest::Scratch fresh;
  WriteFile(source.Path() / "Version/version.json", std::string("{broken"));
  ASSERT_TRUE(CloudPublisher::Publish(source.Path(), fresh.Path()).Ok()) << "only a warning";
  EXPECT_EQ(ReadText(fresh.Path() / "Version/version.json"), R"({"version":[1,1,1,1]})");
}

TEST_F(Publish, ABrokenLevelPublishesNothing) {
  ASSERT_TRUE(CloudPublisher::Publish(source.Path(), out.Path()).Ok());
  // A valid change next to the broken level 3: it must be held back too, although it comes first.
  Put(2, ShippedLevel(9));
  Put(3, std::vector<std::uint8_t>{'n', 'o', 'p', 'e'});
  CloudPublisher::Report report = CloudPublisher::Publish(source.Path(), out.Path());
  EXPECT_FALSE(report.Ok());
  EXPECT_EQ(ReadBytes(out.Path() / "Data/base2.level"), ShippedLevel(2));
  EXPECT_EQ(Versions(), R"({"version":[1,1,1]})");
}

}  // namespace
