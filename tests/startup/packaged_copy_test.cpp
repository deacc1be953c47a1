// The first-start copy of the shipped level files into the data folder.

#include "startup/packaged_copy.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "cloud_folder.h"
#include "platform/io/folder.h"
#include "platform/io/pack_writer.h"
#include "platform/log.h"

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
    for (int n = 1; n <= 3; ++n)
      WriteFile(Shipped("Data/base" + std::to_string(n) + ".level"), ShippedLevel(n));
    WriteFile(Shipped("Version/version.json"), std::string(R"({"version":[1,1,1]})"));
  }
  std::filesystem::path Shipped(const std::string& name) const { return content.Path() / name; }
  std::filesystem::path Held(const std::string& name) const { return data.Path() / name; }
  bool RunCopy(int* steps = nullptr) {
    Folder from(content.Path(), Folder::Access::ReadOnly),
        to(data.Path(), Folder::Access::ReadWrite);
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

// The first start on a nearly full disk: no level file is left partial, the copy does not
// count as done, and once there is room again the next start completes the set. Files that
// no reader can use (a pipe, an endless device) are replaced too, without a hang.
TEST_F(Copy, AFullDiskLeavesNoPartialFileAndTheNextStartCompletesTheSet) {
  std::filesystem::create_directories(Held("Data"));
  ASSERT_EQ(::mkfifo(Held("Data/base3.level").c_str(), 0644), 0);
  const std::size_t room = std::max(ReadBytes(Shipped("Data/base1.level")).size(),
                                    ReadBytes(Shipped("Version/version.json")).size());
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails as on a full disk
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = room;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(RunCopy() ? 1 : 0);  // the copy must not count as done
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const auto& entry : std::filesystem::directory_iterator(Held("Data"))) {
    const std::string name = "Data/" + entry.path().filename().string();
    if (entry.is_regular_file()) {
      EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(Shipped(name))) << name << " is partial";
    }
  }

  std::filesystem::remove(Held("Data/base3.level"));
  std::filesystem::create_symlink("/dev/zero", Held("Data/base3.level"));
  EXPECT_TRUE(RunCopy());
  for (int n = 1; n <= 3; ++n) {
    const std::string name = "Data/base" + std::to_string(n) + ".level";
    EXPECT_EQ(ReadBytes(Held(name)), ReadBytes(Shipped(name))) << name;
  }
}

// The content as it ships: the level files in one pack. A pack that is gone, cut short,
// damaged or something else ends the copy with an error in the log; the player's own files
// (a downloaded level, notes, the version record's other entries) stay exactly as they
// were, and every level file the copy did write is whole.
TEST_F(Copy, ABrokenPackLosesNothingAndDoesNotCountAsDone) {
  engine::PackWriter writer;
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(writer.Add("base" + std::to_string(n) + ".level", ShippedLevel(n), nullptr));
    std::filesystem::remove(Shipped("Data/base" + std::to_string(n) + ".level"));
  }
  const std::filesystem::path pack = Shipped("Data/levels.pack");
  ASSERT_TRUE(writer.Finish(pack, nullptr));
  const std::vector<std::uint8_t> good = ReadBytes(pack);
  EXPECT_TRUE(RunCopy());  // whole, the pack gives every file
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(ReadBytes(Held("Data/base" + std::to_string(n) + ".level")), ShippedLevel(n));

  auto bytes = [](std::vector<std::uint8_t> b) { return std::string(b.begin(), b.end()); };
  const struct {
    const char* what;
    std::string pack;  // empty: no pack at all
  } cases[] = {
      {"missing", ""},
      {"cut in half", bytes({good.begin(), good.begin() + long(good.size() / 2)})},
      {"cut by one byte", bytes({good.begin(), good.end() - 1})},
      {"a byte flipped", bytes([&] {
         std::vector<std::uint8_t> b = good;
         b[b.size() / 3] ^= 0x21;
         return b;
       }())},
      {"a text file", "not a pack at all, just some words\n"},
  };
  const auto downloaded = ShippedLevel(5);
  const std::filesystem::path log = data.Path() / "copy.log";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Held("Data"));
    WriteFile(Held("Data/base2.level"), downloaded);
    WriteFile(Held("Data/notes.txt"), std::string("mine"));
    WriteFile(Held("Version/version.json"), std::string(R"({"version":[1,4,7]})"));
    std::filesystem::remove(pack);
    if (!c.pack.empty()) WriteFile(pack, c.pack);
    std::filesystem::remove(log);
    engine::log::SetFile(log.string());
    EXPECT_FALSE(RunCopy());
    engine::log::SetFile("");
    EXPECT_NE(ReadText(log).find("[error] LOAD_ERROR_ANDROID: "), std::string::npos)
        << ReadText(log);
    EXPECT_EQ(ReadBytes(Held("Data/base2.level")), downloaded);
    EXPECT_EQ(ReadText(Held("Data/notes.txt")), "mine");
    for (int n : {1, 3}) {
      const auto file = Held("Data/base" + std::to_string(n) + ".level");
      if (std::filesystem::exists(file)) {
        EXPECT_EQ(ReadBytes(file), ShippedLevel(n)) << file;
      }
    }
    // Level 2 keeps its downloaded version; only a file the copy wrote takes the shipped one.
    const std::string version = ReadText(Held("Version/version.json"));
    EXPECT_NE(version.find(",4,"), std::string::npos) << version;
  }
}

}  // namespace

namespace {

// The first start from the content as built: the pack unpacks, one file a step, into level
// files byte for byte the same as the loose ones the level tools wrote.
TEST(CopyFromTheShippedPack, GivesTheLooseLevelFilesByteForByte) {
  engine::log::SetQuiet(true);
  const std::filesystem::path shipped = TRIPTYCH_ASSETS, loose = TRIPTYCH_LEVELS;
  if (!std::filesystem::exists(shipped / "Data/levels.pack")) GTEST_SKIP() << "content not baked";
  EXPECT_FALSE(std::filesystem::exists(shipped / "Data/base1.level")) << "shipped twice";
  startuptest::Scratch data;
  Folder from(shipped, Folder::Access::ReadOnly), to(data.Path(), Folder::Access::ReadWrite);
  PackagedCopy copy(from, to);
  copy.Begin();
  int steps = 0;
  while (copy.Step(std::chrono::milliseconds(0))) ++steps;
  EXPECT_TRUE(copy.Finish());
  ASSERT_GE(copy.Count(), 200);
  EXPECT_EQ(steps, copy.Count() - 1);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(loose / "Data")) {
    const std::string name = "Data/" + entry.path().filename().string();
    EXPECT_EQ(ReadBytes(data.Path() / name), ReadBytes(entry.path())) << name;
    ++files;
  }
  EXPECT_EQ(files, copy.Count());
  EXPECT_EQ(ReadText(data.Path() / "Version/version.json"),
            ReadText(shipped / "Version/version.json"));
}

// A copy killed at any moment leaves each level file missing or whole, never cut short.
TEST(CopyKilled, EveryFileIsMissingOrWhole) {
  engine::log::SetQuiet(true);
  startuptest::Scratch content, data;
  const int count = 40;
  std::string versions = R"({"version":[)";
  for (int n = 1; n <= count; ++n) {
    WriteFile(content.Path() / "Data" / ("base" + std::to_string(n) + ".level"), ShippedLevel(n));
    versions += (n > 1 ? ",1" : "1");
  }
  WriteFile(content.Path() / "Version/version.json", versions + "]}");
  for (int delayMs : {3, 11, 25}) {
    std::filesystem::remove_all(data.Path() / "Data");
    const pid_t child = ::fork();
    if (child == 0) {
      Folder from(content.Path(), Folder::Access::ReadOnly),
          to(data.Path(), Folder::Access::ReadWrite);
      PackagedCopy copy(from, to);
      copy.Begin();
      copy.Finish();
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    for (int n = 1; n <= count; ++n) {
      const auto file = data.Path() / "Data" / ("base" + std::to_string(n) + ".level");
      if (std::filesystem::exists(file)) {
        EXPECT_EQ(ReadBytes(file), ShippedLevel(n)) << file;
      }
    }
  }
}

}  // namespace
