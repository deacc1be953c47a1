// Folder operations: names that stay inside, reading and writing, listing, atomic replace.

#include "platform/io/folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "platform/io/files.h"
#include "platform/log.h"
#include "temp_dir.h"

namespace {

using engine::Folder;

// Gives a view of the string's memory without copying, so the string must outlive the span. The
// length comes from size(), which keeps zero bytes inside the data.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Fixture with two sibling folders, "data" under test and "outside" with a file that must stay
// untouched. Because ../outside/secret.txt really exists, a refused name can't be explained by a
// missing file.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetQuiet(true);
    std::filesystem::create_directories(dir.Path() / "data");
    std::filesystem::create_directories(dir.Path() / "outside");
    iotest::WriteRaw(dir.Path() / "outside" / "secret.txt", "keep me");
  }
  iotest::TempDir dir;
  // Must stay declared after dir, since members are initialised in order and this one uses
  // dir.Path(). The object is built before SetUp creates the folder on disk.
  Folder data{dir.Path() / "data", Folder::Access::ReadWrite};
};

TEST_F(FolderTest, NamesThatLeaveTheFolderAreRefusedEverywhere) {
  // Names are judged by where they end up. "a/b/../../.." goes two levels down and three up, and
  // "Data/../../outside/secret.txt" is above the folder after its third part. An absolute path is
  // refused as well.
  const char* escaping[] = {"../outside/secret.txt", "..", "Data/../../outside/secret.txt",
                            "/etc/passwd", "a/b/../../.."};
  for (const char* name : escaping) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Folder::IsSafeName(name));
    EXPECT_FALSE(data.Resolve(name).has_value());
    EXPECT_FALSE(data.Exists(name));
    EXPECT_FALSE(data.ReadBytes(name).has_value());
    EXPECT_FALSE(data.WriteText(name, "x"));
    EXPECT_FALSE(data.WriteAtomicText(name, "x"));
    EXPECT_FALSE(data.CreateFolder(name));
    EXPECT_FALSE(data.Delete(name));
    EXPECT_TRUE(data.List(name).empty());
  }
  // The length 3 is given explicitly, as the literal would otherwise end at the zero byte. System
  // calls stop at that byte too and would see only "a".
  EXPECT_FALSE(Folder::IsSafeName(std::string("a\0b", 3)));
  // Read past the Folder class with a plain stream, to show that none of the refused writes and
  // deletes reached the file.
  std::ifstream in(dir.Path() / "outside" / "secret.txt");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "keep me");

  // Only a whole ".." part is a step up: "a..b" and "..hidden" are ordinary names, "." parts are
  // harmless, and the empty name means the folder itself.
  for (const char* name : {"", "Data/base1.level", "./x", "a..b", "..hidden", "Data/./x"}) {
    EXPECT_TRUE(Folder::IsSafeName(name)) << name;
  }
}

TEST_F(FolderTest, WriteReadListAndDelete) {
  EXPECT_TRUE(data.CreateFolder("Version"));
  EXPECT_TRUE(data.IsFolder("Version"));
  EXPECT_TRUE(data.WriteText("Version/version.json", R"({"version":[1]})"));
  EXPECT_EQ(data.ReadText("Version/version.json"), R"({"version":[1]})");

  // Writes create missing parent folders.
  const std::string level("\x00\x01\xff\x00", 4);
  EXPECT_TRUE(data.Write("Data/base2.level", Bytes(level)));
  EXPECT_TRUE(data.WriteAtomic("Data/base10.level", Bytes(level)));
  EXPECT_TRUE(data.WriteText("Data/base1.level", "one"));
  EXPECT_TRUE(data.WriteText("Data/notes.txt", "x"));
  EXPECT_TRUE(data.CreateFolder("Data/sub.level"));  // a folder is never listed
  auto read = data.ReadBytes("Data/base2.level");
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(read->begin(), read->end()), level);

  // Results carry the folder's name in front and are sorted as text, so base10 comes before base2
  // because '1' sorts before '2'.
  EXPECT_EQ(
      data.List("Data", "base*.level"),
      (std::vector<std::string>{"Data/base1.level", "Data/base10.level", "Data/base2.level"}));
  // '?' stands for exactly one character: base1 and base2 match, base10 doesn't.
  EXPECT_EQ(data.List("Data", "base?.level").size(), 2u);
  // The top level holds only the folders Version and Data, so the list is empty. It also shows
  // that listing doesn't descend into subfolders.
  EXPECT_EQ(data.List("", "*"), std::vector<std::string>{});
  EXPECT_TRUE(data.List("Nowhere").empty());

  EXPECT_TRUE(data.Delete("Data/notes.txt"));
  EXPECT_FALSE(data.Exists("Data/notes.txt"));
  EXPECT_TRUE(data.Delete("Data/notes.txt"));  // already gone is fine
  EXPECT_FALSE(data.Delete(""));               // never the folder itself
  EXPECT_FALSE(data.ReadText("Data/notes.txt").has_value());
  EXPECT_FALSE(data.ReadText("Data").has_value());
  EXPECT_EQ(data.ReadText("Data/base1.level"), "one");
}

TEST_F(FolderTest, ContentFolderIsReadOnly) {
  iotest::WriteRaw(dir.Path() / "data" / "shipped.txt", "shipped");
  // The folder served as content is the same one the fixture can write to, so the refusals below
  // come from the access mode and not from file permissions.
  engine::Files files(dir.Path() / "elsewhere", dir.Path() / "data");
  const Folder& content = files.Content();
  EXPECT_EQ(content.ReadText("shipped.txt"), "shipped");
  EXPECT_FALSE(content.WriteText("shipped.txt", "changed"));
  EXPECT_FALSE(content.WriteAtomicText("new.txt", "x"));
  EXPECT_FALSE(content.Delete("shipped.txt"));
  EXPECT_FALSE(content.CreateFolder("Made"));
  EXPECT_EQ(content.ReadText("shipped.txt"), "shipped");
  EXPECT_FALSE(files.Data().ReadOnly());
}

TEST_F(FolderTest, AtomicWriteFailureKeepsTheOldFileAndLeavesNoTemporaries) {
  EXPECT_TRUE(data.WriteAtomicText("record/data.info", "old"));
  EXPECT_TRUE(data.WriteAtomicText("record/data.info", "new"));
  EXPECT_EQ(data.ReadText("record/data.info"), "new");

  // The target is a non-empty folder: the rename cannot happen.
  EXPECT_TRUE(data.WriteText("blocked/inner.txt", "x"));
  EXPECT_FALSE(data.WriteAtomicText("blocked", "new"));
  EXPECT_EQ(data.ReadText("blocked/inner.txt"), "x");
  EXPECT_EQ(data.List("", "*.tmp-*").size(), 0u);
  // Two atomic writes went into this folder, yet data.info is its only file.
  EXPECT_EQ(data.List("record", "*").size(), 1u);
}

// Readers running beside a writer, and a writer killed mid-way, only ever see one whole
// version of the file.
TEST_F(FolderTest, AtomicWriteIsSeenWholeOrNotAtAll) {
  // The two versions differ in both letter and length, so a file made of parts of each, or one cut
  // short, equals neither.
  const std::string a(300'000, 'a');
  const std::string b(200'000, 'b');
  ASSERT_TRUE(data.WriteAtomicText("rec.info", a));

  std::atomic<bool> stop{false};
  std::atomic<int> mixed{0};
  std::thread reader([&] {
    while (!stop) {
      auto text = data.ReadText("rec.info");
      // A failed read counts as well: replacing the file must not leave a moment in which the name
      // is gone.
      if (!text || (*text != a && *text != b)) ++mixed;
    }
  });
  // The file starts as a, round 0 writes b and the rounds alternate from there, so every
  // successful write changes the content under the reader.
  for (int i = 0; i < 40; ++i) data.WriteAtomicText("rec.info", i % 2 ? a : b);
  stop = true;
  // The reader is joined before the fork below. A forked child has only the calling thread, and a
  // lock held by another thread at that moment would stay locked in it forever.
  reader.join();
  EXPECT_EQ(mixed, 0);

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The loop has no exit, so the child never gets back into the test code and ends only when the
    // parent kills it, at whatever point of a write it has reached.
    for (int i = 0;; ++i) data.WriteAtomicText("rec.info", i % 2 ? a : b);
  }
  ::usleep(20'000);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  auto after = data.ReadText("rec.info");
  ASSERT_TRUE(after);
  EXPECT_TRUE(*after == a || *after == b) << "size " << after->size();
}

TEST(FilesDefaults, DataFolderFollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* override_;
    const char* expected;
  };
  // An absolute XDG_DATA_HOME gets the application's folder appended, a relative or unset one
  // gives way to HOME, and an explicit override is taken as it is, with nothing appended.
  const Case cases[] = {
      {"/xdg/data", "/home/p", "", "/xdg/data/triptych"},
      {"relative/data", "/home/p", "", "/home/p/.local/share/triptych"},
      {nullptr, "/home/p", "", "/home/p/.local/share/triptych"},
      {"/xdg/data", "/home/p", "/chosen", "/chosen"},
  };
  std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  for (const Case& c : cases) {
    if (c.xdg) {
      ::setenv("XDG_DATA_HOME", c.xdg, 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(engine::Files::DefaultDataDir(c.override_), c.expected);
  }
  oldXdg.empty() ? ::unsetenv("XDG_DATA_HOME") : ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  ::setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
