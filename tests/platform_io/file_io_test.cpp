// The one file reader and the one file writer: hostile files are refused before reading,
// failed writes keep the old file and leave nothing behind, crash leftovers are cleaned.

#include "platform/io/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::ReadStatus;

// Reads with a plain stream instead of engine::ReadFile, so checks of the writer don't lean on the
// reader under test. A file that can't be opened gives an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Lists files and folders at every depth, relative to the given folder. Comparing the full list
// makes a stray temporary file fail a test even if its name is not known.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(entry.path(), folder).generic_string());
  // Directory iteration has no defined order, so the names are sorted before they are compared
  // with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::log::SetQuiet(true); }
  iotest::TempDir dir;
};

TEST_F(FileIoTest, HostileFilesAreRefusedBeforeReadingWithTheFileNamed) {
  const fs::path root = dir.Path();
  fs::create_directory(root / "folder");
  ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0644), 0);  // no writer: reading would hang
  fs::create_symlink("/dev/zero", root / "zero");         // reading would never end
  // A sparse file one byte over the limit: refused by its size, so it costs no memory.
  { std::ofstream(root / "huge", std::ios::binary); }
  fs::resize_file(root / "huge", engine::kMaxFileBytes + 1);
  iotest::WriteRaw(root / "small", "12345");

  // One refused read: the file under the test folder, the limit passed to ReadFile, the status
  // expected and a piece of text that the message must contain.
  struct Case {
    const char* name;
    std::size_t limit;
    ReadStatus status;
    const char* says;
  };
  // The device is reached through a symbolic link, so the link's target is what gets judged.
  // "small" has 5 bytes against a limit of 4, and "small/inside" uses a plain file as a folder,
  // which counts as missing.
  const Case cases[] = {
      {"folder", engine::kMaxFileBytes, ReadStatus::NotRegular, "it is a folder"},
      {"fifo", engine::kMaxFileBytes, ReadStatus::NotRegular, "it is a pipe"},
      {"zero", engine::kMaxFileBytes, ReadStatus::NotRegular, "it is a device"},
      {"huge", engine::kMaxFileBytes, ReadStatus::TooLarge, "more than the 64 MiB allowed"},
      {"small", 4, ReadStatus::TooLarge, "5 bytes, more than the 4 bytes allowed"},
      {"absent", engine::kMaxFileBytes, ReadStatus::Missing, "no such file"},
      {"small/inside", engine::kMaxFileBytes, ReadStatus::Missing, "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::FileRead read = engine::ReadFile(root / c.name, c.limit);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.status, c.status);
    EXPECT_TRUE(read.bytes.empty());
    // The message must carry the full path that was asked for, so a log line alone tells which
    // file was refused.
    EXPECT_NE(read.error.find((root / c.name).string()), std::string::npos) << read.error;
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
  }

  // The limit is inclusive: the same 5 bytes that were refused at a limit of 4 are read at a limit
  // of 5.
  const engine::FileRead exact = engine::ReadFile(root / "small", 5);
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact.Text(), "12345");
  // An empty file is a successful read, so callers must test the result itself and not whether the
  // bytes are empty.
  iotest::WriteRaw(root / "empty", "");
  EXPECT_TRUE(engine::ReadFile(root / "empty"));
}

TEST_F(FileIoTest, WriterReplacesWholeFiles) {
  const fs::path file = dir.Path() / "Data" / "deep" / "base1.level";
  std::string error;
  // The writer doesn't create parent folders. The same call succeeds below once create_directories
  // has run.
  EXPECT_FALSE(engine::WriteTextFileAtomic(file, "first", &error)) << "no folder to write into";
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(engine::WriteTextFileAtomic(file, "first", &error)) << error;
  ASSERT_TRUE(engine::WriteTextFileAtomic(file, "second, longer", &error)) << error;
  EXPECT_EQ(Slurp(file), "second, longer");
  // After two writes the tree holds the target and its folders only, so neither write left a
  // temporary file beside it.
  EXPECT_EQ(Names(dir.Path()),
            (std::vector<std::string>{"Data", "Data/deep", "Data/deep/base1.level"}));
}

TEST_F(FileIoTest, FailedWritesKeepTheOldFileAndLeaveNoTemporaryFile) {
  const fs::path root = dir.Path();
  iotest::WriteRaw(root / "record.info", "old");
  fs::create_directories(root / "folder" / "inner");
  iotest::WriteRaw(root / "plain", "x");
  // 4096 bytes are one more than the 4095 allowed in the last case, and well over the 1000 given
  // to the child process further down.
  const std::string big(4096, 'b');

  struct Case {
    const char* name;
    fs::path target;
    std::size_t limit;
    const char* says;
  };
  // The three targets fail for different reasons: a non-empty folder stands in the way, the parent
  // is a plain file so nothing can be created under it, or the text is longer than the limit.
  const Case cases[] = {
      {"target is a folder", root / "folder", engine::kMaxFileBytes, "it is a folder"},
      {"parent is a file", root / "plain" / "x.info", engine::kMaxFileBytes, "cannot create"},
      {"over the limit", root / "record.info", 4095, "more than the"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(engine::WriteTextFileAtomic(c.target, big, &error, c.limit));
    EXPECT_NE(error.find(c.target.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }

  // A disk that fills up in the middle of the write: the old file stays whole and the
  // half-written temporary file is gone.
  EXPECT_TRUE(iotest::RunInChild({.fileBytes = 1000}, [&] {
    std::string error;
    // Both conditions are folded into one result: the write must report failure, and its message
    // must say that the old file is kept.
    return !engine::WriteTextFileAtomic(root / "record.info", big, &error) &&
           error.find("the old file is kept") != std::string::npos;
  }));
  // record.info was the target of two failed writes, the one over the limit and the one cut off
  // midway, and still has its first content.
  EXPECT_EQ(Slurp(root / "record.info"), "old");
  EXPECT_EQ(Names(root),
            (std::vector<std::string>{"folder", "folder/inner", "plain", "record.info"}));
}

TEST_F(FileIoTest, LeftoversOfDeadWritersAreRemovedOthersKept) {
  const fs::path root = dir.Path();
  // A process id that surely does not run: a reaped child's.
  pid_t child = ::fork();
  // _exit ends the child without running the exit handlers and stream flushes it inherited from
  // the test process. The waitpid that follows matters as well: an unreaped child would still hold
  // its process id.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child);
  const std::string alive = std::to_string(::getpid());

  fs::create_directories(root / "Data" / "pictures");
  // Only names ending in .tmp-, a process id, a dash and a number count as leftovers. Two carry
  // the dead id, one of them in a subfolder. The one with this process's id belongs to a live
  // writer, "notes.tmp-later" has no id, and the last name lacks the final number.
  for (const std::string& name : std::vector<std::string>{
           "Data/base1.level", "Data/base1.level.tmp-" + dead + "-0",
           "Data/pictures/p.info.tmp-" + dead + "-12", "settings.db",
           "Data/base2.level.tmp-" + alive + "-3", "notes.tmp-later", "x.tmp-" + dead})
    iotest::WriteRaw(root / name, "x");

  // The result is the number of files removed: the leftover in Data and the one in Data/pictures,
  // so the search has to go down into subfolders.
  EXPECT_EQ(engine::RemoveTempLeftovers(root), 2);
  EXPECT_EQ(Names(root), (std::vector<std::string>{
                             "Data", "Data/base1.level", "Data/base2.level.tmp-" + alive + "-3",
                             "Data/pictures", "notes.tmp-later", "settings.db", "x.tmp-" + dead}));
  // The name check goes by form and must hold whether or not a process 17 is running. Telling dead
  // writers from live ones is a separate step of the removal.
  EXPECT_TRUE(engine::IsTempFileName("a.level.tmp-17-4"));
  EXPECT_FALSE(engine::IsTempFileName("a.level.tmp-17"));
  EXPECT_FALSE(engine::IsTempFileName("a.level"));
}

}  // namespace
