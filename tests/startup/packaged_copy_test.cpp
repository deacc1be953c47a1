// The first-start copy of the shipped level files into the data folder.

#include <gtest/gtest.h>

#include "cloud_folder.h"
#include "platform/io/folder.h"
#include "platform/log.h"
#include "startup/packaged_copy.h"

namespace {

using engine::Folder;
using startuptest::ReadBytes;
using startuptest::ReadText;
using startuptest::ShippedLevel;
using startuptest::WriteFile;
using triptych::PackagedCopy;

class Copy : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetQuiet(true);
    ASSERT_FALSE(ShippedLevel(1).empty()) << "content not baked";
    for (int n = 1; n <= 3; ++n) WriteFile(Shipped("Data/base" + std::to_string(n) + ".level"), ShippedLevel(n));
    WriteFile(Shipped("Version/version.json"), std::string(R"({"version":[1,1,1]})"));
  }
  std::filesystem::path Shipped(const std::string& name) const { return content.Path() / name; }
  std::filesystem::path Held(const std::string& name) const { return data.Path() / name; }
  bool RunCopy(int* steps = nullptr) {
    Folder from(content.Path(), Folder::Access::ReadOnly), to(data.Path(), Folder::Access::ReadWrite);
    PackagedCopy copy(from, to);
    copy.Begin();
    int n = 0;
    while (copy.Step(std::chrono::milliseconds(0))) ++n;  // one file per step
    if (steps) *steps = n;
    EXPECT_FLOAT_EQ(copy.Progress(), 1.0f);
    return copy.Finish();
  }
  startuptest::Scratch content, data;
};

TEST_F(Copy, AFreshDataFolderGetsEveryShippedFileAndTheVersions) {
  int steps = 0;
  EXPECT_TRUE(RunCopy(&steps));
  EXPECT_EQ(steps, 2);  // three files, one per frame: the bar moves
  for (int n = 1; n <= 3; ++n) {
    const std::string name = "Data/base" + std::to_string(n) + ".level";
    EXPECT_EQ(ReadBytes(Held(name)), ReadBytes(Shipped(name))) << name;
  }
  EXPECT_EQ(ReadText(Held("Version/version.json")), R"({"version":[1,1,1]})");
}

TEST_F(Copy, PlayableFilesAtHandStayAndBrokenOnesAreReplaced) {
  // Left by an earlier run whose settings were lost: a downloaded level 2, a broken level 3.
  const auto downloaded = ShippedLevel(5);
  WriteFile(Held("Data/base2.level"), downloaded);
  WriteFile(Held("Data/base3.level"), std::string("half a fi"));
  WriteFile(Held("Version/version.json"), std::string(R"({"version":[1,4,7]})"));
  EXPECT_TRUE(RunCopy());
  EXPECT_EQ(ReadBytes(Held("Data/base2.level")), downloaded);
  EXPECT_EQ(ReadBytes(Held("Data/base3.level")), ShippedLevel(3));
  // The record keeps the download's version and names the shipped one for the replaced file.
  EXPECT_EQ(ReadText(Held("Version/version.json")), R"({"version":[1,4,1]})");
}

TEST_F(Copy, WithoutAShippedVersionRecordTheFilesComeButTheCopyIsNotDone) {
  std::filesystem::remove(Shipped("Version/version.json"));
  EXPECT_FALSE(RunCopy());
  EXPECT_EQ(ReadBytes(Held("Data/base3.level")), ShippedLevel(3));
  EXPECT_FALSE(std::filesystem::exists(Held("Version/version.json")));
}

}  // namespace
