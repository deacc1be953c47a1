// The level makers' tools as they are used: `triptych dump` and `triptych pack` on files.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "format_test_helpers.h"

namespace triptych::testing {
namespace {

// Runs the built program through the shell and judges it by its exit status, its printed text and
// the files it leaves. Triptych starts one command and returns both results in a Result; the tests
// put their inputs in a TempDir that goes away with them. Dump prints its JSON, so a test saves
// the captured output itself to hand it to pack. The status is the raw wait status: 0 means a
// normal exit with code 0, and other values need the wait macros to be read.
struct Result {
  int status;
  std::string output;  // stdout and stderr together
};

// The arguments are pasted into a shell command line, so callers put paths in single quotes
// themselves. A pipe that cannot be opened leaves the status at -1, which no test takes for
// success.
Result Triptych(const std::string& args) {
  const std::string command =
      std::string("'") + TRIPTYCH_BINARY_DIR + "/src/triptych' " + args + " 2>&1";
  Result r{-1, {}};
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    r.status = pclose(pipe);
  }
  return r;
}

const std::string kSeeds = std::string(TRIPTYCH_FIXTURES) + "/formats/seeds/";

TEST(DumpPackCommands, ALevelGoesToJsonAndBackUnchanged) {
  TempDir dir;
  const Result dump = Triptych("dump '" + kSeeds + "large.bin'");
  ASSERT_EQ(dump.status, 0) << dump.output;
  EXPECT_NE(dump.output.find("\"class\": \"ExportInfo\""), std::string::npos);
  {
    // The saved text includes anything dump wrote to stderr, so a stray warning there would spoil
    // the JSON for pack. The file is closed before pack starts, or buffered text could be missing.
    std::FILE* f = std::fopen((dir.path / "large.json").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fwrite(dump.output.data(), 1, dump.output.size(), f);
    std::fclose(f);
  }
  const Result pack = Triptych("pack '" + (dir.path / "large.json").string() + "' -o '" +
                               (dir.path / "large.level").string() + "'");
  ASSERT_EQ(pack.status, 0) << pack.output;
  // The result is compared with the seed read and written again by Format, not with the seed's own
  // bytes, so the test asks for the same content in the layout of our writer.
  const auto original = ReadBytes(kSeeds + "large.bin");
  EXPECT_EQ(ReadBytes(dir.path / "large.level"),
            Format::ToByteArray(Format::FromByteArray<ExportInfo>(original)));
}

TEST(DumpPackCommands, FaultsAreReportedWithTheirPlace) {
  TempDir dir;
  auto bytes = ReadBytes(kSeeds + "small.bin");
  // The seed must be longer than 300 bytes; on a shorter one resize would append zeros instead of
  // cutting.
  bytes.resize(300);
  WriteBytes(dir.path / "cut.level", bytes);
  const Result cut = Triptych("dump '" + (dir.path / "cut.level").string() + "'");
  EXPECT_NE(cut.status, 0);
  // The Int32 that starts two bytes before the cut is where the stream breaks off.
  EXPECT_NE(cut.output.find("ends early: 4 more bytes needed, 2 left (at byte 298)"),
            std::string::npos)
      << cut.output;

  // This is well-formed JSON, {"class":1}, whose class is a number instead of a name. The fault
  // therefore lies in the content, and no output file may appear for it.
  WriteBytes(dir.path / "bad.json", {'{', '"', 'c', 'l', 'a', 's', 's', '"', ':', '1', '}'});
  const Result bad = Triptych("pack '" + (dir.path / "bad.json").string() + "' -o '" +
                              (dir.path / "out.level").string() + "'");
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.output.find("class"), std::string::npos) << bad.output;
  EXPECT_FALSE(std::filesystem::exists(dir.path / "out.level"));
}

// What is not a readable file ends in a message naming it and a failed exit, never a
// signal, a hang or a half-written output.
TEST(DumpPackCommands, FoldersPipesAndDevicesAreRefusedWithAMessage) {
  TempDir dir;
  const std::string root = dir.path.string();
  std::filesystem::create_directory(dir.path / "folder");
  // Nobody ever writes to this pipe, so a tool that simply opened it for reading would wait
  // forever. /dev/zero below is the opposite case, an input without an end.
  ASSERT_EQ(::mkfifo((dir.path / "fifo").c_str(), 0644), 0);
  std::filesystem::copy_file(kSeeds + "small.bin", dir.path / "small.level");
  const Result small = Triptych("dump '" + root + "/small.level'");
  ASSERT_EQ(small.status, 0) << small.output;
  // A valid JSON input for pack, so that the case writing to a folder can fail only because of its
  // output path.
  WriteBytes(dir.path / "small.json", {small.output.begin(), small.output.end()});

  struct Case {
    std::string args;
    std::string says;
  };
  const Case cases[] = {
      {"dump '" + root + "/folder'", root + "/folder: it is a folder"},
      {"dump '" + root + "/fifo'", root + "/fifo: it is a pipe"},
      {"dump /dev/zero", "/dev/zero: it is a device"},
      {"pack '" + root + "/folder' -o '" + root + "/x.level'", root + "/folder: it is a folder"},
      {"pack '" + root + "/small.json' -o '" + root + "/folder'", root + "/folder: it is a folder"},
      {"levels validate '" + root + "/folder'", "no level files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = Triptych(c.args);
    // WEXITSTATUS means something only after a normal exit, which is why this check is an ASSERT
    // and comes first.
    ASSERT_TRUE(WIFEXITED(r.status)) << "ended by a signal: " << r.output;
    EXPECT_NE(WEXITSTATUS(r.status), 0);
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path / "x.level"));
  for (const auto& entry : std::filesystem::directory_iterator(dir.path))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
}

}  // namespace
}  // namespace triptych::testing
