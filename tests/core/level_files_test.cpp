// The player's level files: copied from the packaged ones through the atomic writer, and
// mended when they no longer read; good files, downloaded ones included, stay.

#include "core/level_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "board_helpers.h"
#include "formats/format.h"
#include "platform/log.h"

namespace triptych::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Level(int tiles) {
  std::string row(static_cast<std::size_t>(tiles), 'A');
  return Format::ToByteArray(OneVariant({Row(row)}));
}

class LevelFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetQuiet(true);
    root = fs::temp_directory_path() /
           ("triptych_levels_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    content = root / "content";
    data = root / "data";
    fs::create_directories(content / "Data");
    for (int n = 1; n <= kCount; ++n) Put(Packaged(n), Level(3 * n));
  }
  void TearDown() override { fs::remove_all(root); }

  static constexpr int kCount = 8;
  fs::path Packaged(int n) const { return content / "Data" / ("base" + std::to_string(n) + ".level"); }
  fs::path Own(int n) const { return data / "Data" / ("base" + std::to_string(n) + ".level"); }

  fs::path root;
  fs::path content;
  fs::path data;
};

TEST_F(LevelFilesTest, MissingAndBrokenFilesAreProvidedGoodOnesKept) {
  fs::create_directories(data / "Data");
  const std::vector<std::uint8_t> downloaded = Level(30);
  Put(Own(1), downloaded);                               // a good, newer level
  Put(Own(2), {});                                       // cut short to nothing
  const std::vector<std::uint8_t> whole = Level(9);
  Put(Own(3), {whole.begin(), whole.begin() + 40});      // partial
  Put(Own(4), {'n', 'o', 't', ' ', 'a', ' ', 'l', 'e', 'v', 'e', 'l'});
  ASSERT_EQ(::mkfifo(Own(5).c_str(), 0644), 0);          // would hang a reader
  fs::create_symlink("/dev/zero", Own(6));               // would never end
  fs::create_directories(Own(7));                        // cannot be replaced
  // 8 is missing.

  const LevelFiles::Outcome outcome = LevelFiles::Provide(content, data);
  EXPECT_EQ(outcome.copied, 1);
  EXPECT_EQ(outcome.replaced, 5);
  EXPECT_EQ(outcome.failed, 1);
  EXPECT_EQ(Slurp(Own(1)), downloaded);
  for (int n : {2, 3, 4, 5, 6, 8}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Own(n))));
    EXPECT_EQ(Slurp(Own(n)), Slurp(Packaged(n)));
  }
  EXPECT_TRUE(fs::is_directory(Own(7)));

  // Everything is in place now: a second start touches nothing.
  const auto stamp = fs::last_write_time(Own(2));
  const LevelFiles::Outcome again = LevelFiles::Provide(content, data);
  EXPECT_EQ(again.copied + again.replaced, 0);
  EXPECT_EQ(fs::last_write_time(Own(2)), stamp);
}

// The first start on a nearly full disk: no level file may be left partial, and once
// there is room again the next start completes the set.
TEST_F(LevelFilesTest, FullDiskAtFirstStartLeavesNoPartialFileAndIsMendedLater) {
  const std::size_t room = Slurp(Packaged(4)).size();  // files up to level 4 fit
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = room;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const LevelFiles::Outcome outcome = LevelFiles::Provide(content, data);
    ::_exit(outcome.copied == 4 && outcome.failed == kCount - 4 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  int present = 0;
  for (const auto& entry : fs::directory_iterator(data / "Data")) {
    ++present;
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(Slurp(entry.path()), Slurp(content / "Data" / name)) << name << " is partial";
  }
  EXPECT_EQ(present, 4);

  const LevelFiles::Outcome later = LevelFiles::Provide(content, data);
  EXPECT_EQ(later.copied, kCount - 4);
  EXPECT_EQ(later.failed, 0);
  for (int n = 1; n <= kCount; ++n) EXPECT_EQ(Slurp(Own(n)), Slurp(Packaged(n))) << n;
}

}  // namespace
}  // namespace triptych::testing
