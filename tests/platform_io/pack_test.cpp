// File packs: what goes in comes out in order, byte for byte; a pack cut short, damaged or
// foreign ends early with a reason, and never hands out a file it could not check.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/io/file_io.h"
#include "platform/io/pack_format.h"
#include "platform/io/pack_reader.h"
#include "platform/io/pack_writer.h"
#include "platform/log.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Makes data that repeats every 97 bytes and shifts by one every 4096, so it packs well without
// being constant. With seed 3, byte 100 is 3 * 3 + 0 = 9 and byte 4096 is 22 * 3 + 1 = 67.
Bytes Repetitive(std::size_t size, std::uint8_t seed) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i)
    b[i] = static_cast<std::uint8_t>((i % 97) * seed + i / 4096);
  return b;
}

// The contents of the good pack, in packing order, built once and shared. They include an empty
// file and a name with a subfolder, and come to 120,000 bytes, which the size check on the pack
// relies on.
const std::vector<std::pair<std::string, Bytes>>& Files() {
  static const std::vector<std::pair<std::string, Bytes>> files = {
      {"base1.level", Repetitive(30000, 3)},
      {"base2.level", {}},
      {"sub/base3.level", Repetitive(70000, 5)},
      {"base4.level", Repetitive(20000, 7)},
  };
  return files;
}

// Drops the read status, so a file that can't be read looks like an empty one.
Bytes Slurp(const fs::path& path) {
  engine::FileRead read = engine::ReadFile(path);
  return read.bytes;
}

// Every file the reader hands out, and whether it failed.
std::vector<engine::PackEntry> ReadAll(const fs::path& path, std::string* error) {
  // Next gives nothing both at a proper end and on damage, so only the error text, empty after a
  // clean read, tells the two apart.
  engine::PackReader pack(path);
  std::vector<engine::PackEntry> out;
  while (std::optional<engine::PackEntry> e = pack.Next()) out.push_back(std::move(*e));
  *error = pack.Error();
  return out;
}

// Fixture that packs the shared files into good.pack before each test. The writer is kept because
// tests also need its unpacked stream and its refusal of bad names.
class PackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetQuiet(true);
    for (const auto& [name, bytes] : Files()) ASSERT_TRUE(writer.Add(name, bytes, nullptr));
    ASSERT_TRUE(writer.Finish(Good(), nullptr));
  }
  fs::path Good() const { return dir.Path() / "good.pack"; }
  iotest::TempDir dir;
  engine::PackWriter writer;
};

TEST_F(PackTest, FilesComeBackInOrderByteForByteAndOneCanBeFound) {
  std::string error;
  const std::vector<engine::PackEntry> entries = ReadAll(Good(), &error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(entries.size(), Files().size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, Files()[i].first);
    EXPECT_EQ(entries[i].bytes, Files()[i].second) << entries[i].name;
  }
  engine::PackReader header(Good());
  ASSERT_TRUE(header.Open());
  // The count is available once the pack is open, before any file has been taken from it.
  EXPECT_EQ(header.Count(), 4u);
  // Repetitive files shrink to a fraction.
  EXPECT_LT(fs::file_size(Good()), 120000u / 10);

  EXPECT_EQ(engine::PackReader::Find(Good(), "sub/base3.level", &error), Files()[2].second);
  EXPECT_FALSE(engine::PackReader::Find(Good(), "base9.level", &error));
  EXPECT_NE(error.find("holds no base9.level"), std::string::npos) << error;

  // Names that would leave a folder, or none at all, are not packed.
  for (const char* bad : {"", "../x", "/etc/passwd", "a/../../b"})
    EXPECT_FALSE(writer.Add(bad, Bytes{1}, &error)) << bad;

  // A pack without files is valid: reading it gives no entries and no error.
  engine::PackWriter empty;
  ASSERT_TRUE(empty.Finish(dir.Path() / "empty.pack", nullptr));
  EXPECT_TRUE(ReadAll(dir.Path() / "empty.pack", &error).empty());
  EXPECT_EQ(error, "");
}

// Each damage ends the files at or before the first one it touches, with a reason naming
// the pack; whatever was handed out before is exactly what was packed.
TEST_F(PackTest, ADamagedPackEndsEarlyWithAReasonAndHandsOutOnlyCheckedFiles) {
  const Bytes packed = Slurp(Good());
  const Bytes stream = writer.Stream();
  // Writes the given bytes as they are, for damage to the compressed file itself. The bytes are
  // copied into the returned function because it runs later, in the loop.
  auto raw = [&](Bytes b) {
    return [b](const fs::path& p) { iotest::WriteRaw(p, std::string(b.begin(), b.end())); };
  };
  // Edits the unpacked stream and compresses it again. The compression is then intact, so the pack
  // reader's own checks have to notice the change.
  auto unpacked = [&](std::function<void(Bytes&)> edit) {
    return [stream, edit](const fs::path& p) {
      Bytes s = stream;
      edit(s);
      ASSERT_TRUE(engine::PackWriter::Compress(p, s, nullptr));
    };
  };
  // Offsets in the unpacked stream: header, then base1's name length, name, size, CRC, bytes.
  const std::size_t firstBytes = engine::pack::kHeaderBytes + 2 + 11 + 8;
  // Byte 4 of the stream holds the layout and byte 8 the number of files, so setting it to 5 or 3
  // contradicts the four that are packed.
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* reason;
  } cases[] = {
      {"missing", [](const fs::path&) {}, "cannot be read"},
      {"empty", raw({}), "cut short"},
      {"not compressed", raw(stream), "not an xz stream"},
      {"a text file", raw([] {
         const std::string text = "level files, not packed\n";
         return Bytes(text.begin(), text.end());
       }()),
       "not an xz stream"},
      {"cut after the header", raw(Bytes(packed.begin(), packed.begin() + 40)), "cut short"},
      {"cut in half", raw(Bytes(packed.begin(), packed.begin() + long(packed.size() / 2))),
       "cut short"},
      {"last byte missing", raw(Bytes(packed.begin(), packed.end() - 1)), "cut short"},
      {"a byte flipped in the middle", raw([&] {
         Bytes b = packed;
         // Xor with a value other than zero always changes the byte.
         b[b.size() / 2] ^= 0x5A;
         return b;
       }()),
       "damaged"},
      {"bytes after its end", raw([&] {
         Bytes b = packed;
         b.insert(b.end(), {1, 2, 3, 4});
         return b;
       }()),
       "has bytes after its end"},
      {"another magic", unpacked([](Bytes& s) { s[0] = 'X'; }), "not a file pack"},
      {"a later layout", unpacked([](Bytes& s) { s[4] = 9; }), "has layout 9"},
      {"more files announced", unpacked([](Bytes& s) { s[8] = 5; }), "ends early"},
      {"fewer files announced", unpacked([](Bytes& s) { s[8] = 3; }),
       "holds more than the 3 files"},
      {"a file's bytes changed", unpacked([&](Bytes& s) { s[firstBytes + 100] ^= 1; }),
       "base1.level does not match its checksum"},
      {"a name leaving the folder", unpacked([&](Bytes& s) {
         // The new name has 11 characters like base1.level, so the fields behind it keep their
         // places and only the name is wrong.
         std::memcpy(&s[engine::pack::kHeaderBytes + 2], "../e1.level", 11);
       }),
       "unusable name"},
      {"a size over the limit",
       unpacked([&](Bytes& s) { s[engine::pack::kHeaderBytes + 2 + 11 + 3] = 0x7F; }), "claims"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = dir.Path() / "damaged.pack";
    // Starts each case without the file of the one before, so a pack that isn't written really is
    // missing.
    fs::remove(path);
    c.make(path);
    std::string error;
    const std::vector<engine::PackEntry> entries = ReadAll(path, &error);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Stops before the loop could index past the packed files. All of them may be handed out, as
    // damage can lie behind the last one, such as the extra bytes after the end.
    ASSERT_LE(entries.size(), Files().size());
    // Whatever came out must be the first packed files, in order and unchanged, however far the
    // reader got.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].name, Files()[i].first);
      EXPECT_EQ(entries[i].bytes, Files()[i].second);
    }
  }
}

}  // namespace
