// Compatibility with the reference serializer (Mono's BinaryFormatter, run as the C# peer):
// we decode what it writes to exactly the values it prints, it reads what we write to the
// values we print, and our level files come out byte for byte as its own.

#include <gtest/gtest.h>

#include <sstream>

#include "format_test_helpers.h"
#include "formats/record_codec.h"
#include "formats/record_json.h"

namespace triptych::testing {
namespace {

// Runs the reference serializer once to fill a temporary folder with sample files, then checks
// both directions: its files are decoded and printed against its own text, and our re-encoded
// copies go back for it to read. A sample's kind string picks the C++ record type at run time,
// through string overloads that forward to the templates. The folder is shared by the whole suite,
// so tests that add files give them names of their own, such as ".ours" or "edited.level".
struct Sample {
  const char* name;
  const char* kind;
};

// Every file the peer writes: levels of all shapes, and the other record files.
constexpr Sample kSamples[] = {
    {"small", "ExportInfo"},          {"large", "ExportInfo"},
    {"nulls", "ExportInfo"},          {"no_names", "ExportInfo"},
    {"strings", "ExportInfo"},        {"reordered", "ExportInfo"},
    {"painting", "PaintingInfo"},     {"painting_empty", "PaintingInfo"},
    {"texture", "TextureData"},       {"custom", "CustomInfo"},
    {"custom_default", "CustomInfo"}, {"premium_utc", "PremiumInfo"},
    {"premium_local", "PremiumInfo"}, {"premium_kind_unset", "PremiumInfo"},
};

template <class T>
std::string DecodeAndPrint(const std::vector<std::uint8_t>& bytes) {
  T value;
  std::string error;
  // A refused file becomes text too, so the caller's comparison fails with the reader's message in
  // view.
  if (!Format::TryFromByteArray(bytes, value, &error)) return "error " + error;
  return Print(value);
}

std::string DecodeAndPrint(const std::string& kind, const std::vector<std::uint8_t>& bytes) {
  if (kind == "ExportInfo") return DecodeAndPrint<ExportInfo>(bytes);
  if (kind == "PaintingInfo") return DecodeAndPrint<PaintingInfo>(bytes);
  if (kind == "TextureData") return DecodeAndPrint<TextureData>(bytes);
  if (kind == "CustomInfo") return DecodeAndPrint<CustomInfo>(bytes);
  // The fallback takes every kind not listed above, so a new kind in kSamples needs its own line
  // here and in Reencode.
  return DecodeAndPrint<PremiumInfo>(bytes);
}

template <class T>
std::vector<std::uint8_t> Reencode(const std::vector<std::uint8_t>& bytes) {
  return Format::ToByteArray(Format::FromByteArray<T>(bytes));
}

// TextureData has no branch here and would be read as PremiumInfo, so callers must skip it. A file
// that does not decode throws instead of returning bytes.
std::vector<std::uint8_t> Reencode(const std::string& kind,
                                   const std::vector<std::uint8_t>& bytes) {
  if (kind == "ExportInfo") return Reencode<ExportInfo>(bytes);
  if (kind == "PaintingInfo") return Reencode<PaintingInfo>(bytes);
  if (kind == "CustomInfo") return Reencode<CustomInfo>(bytes);
  return Reencode<PremiumInfo>(bytes);
}

// The stream without its library record, whose name differs between writers.
std::vector<std::uint8_t> WithoutLibrary(std::vector<std::uint8_t> b) {
  constexpr std::size_t kHeader = 17;
  // After the 17-byte header a library record holds its type byte (12), a 4-byte id and a
  // length-prefixed name. A length byte of 0x80 or more would mean a longer prefix; such a stream,
  // or one without the record, is returned unchanged.
  if (b.size() < kHeader + 6 || b[kHeader] != 12 || b[kHeader + 5] >= 0x80) return b;
  // The 6 covers type, id and length byte: a name of 30 characters removes 36 bytes, from offset
  // 17 up to 53.
  b.erase(b.begin() + kHeader, b.begin() + kHeader + 6 + b[kHeader + 5]);
  return b;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the newline, and a final newline adds no empty line, so the count equals the
  // number of printed records.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class MonoPeer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    RunPeer("write '" + dir_->path.string() + "'");
  }
  static void TearDownTestSuite() {
    // The suite owns the folder through this raw pointer; File() may be called only between set-up
    // and this point.
    delete dir_;
    dir_ = nullptr;
  }
  static std::filesystem::path File(const std::string& name) { return dir_->path / name; }
  static TempDir* dir_;
};

TempDir* MonoPeer::dir_ = nullptr;

TEST_F(MonoPeer, WeDecodeEverySampleToTheValuesThePeerPrints) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    const auto bytes = ReadBytes(File(std::string(s.name) + ".bin"));
    // Stops here, since decoding no bytes would report a format error and hide that the file is
    // missing.
    ASSERT_FALSE(bytes.empty()) << "the peer wrote no " << s.name;
    // The peer ends its text with a newline, which Print does not add.
    EXPECT_EQ(DecodeAndPrint(s.kind, bytes) + "\n", ReadText(File(std::string(s.name) + ".txt")));
  }
}

TEST_F(MonoPeer, ThePeerReadsWhatWeWriteToTheValuesWePrint) {
  std::string args = "read";
  std::vector<std::string> expected;
  for (const Sample& s : kSamples) {
    if (std::string(s.kind) == "TextureData") continue;  // read, never written
    const auto ours = Reencode(s.kind, ReadBytes(File(std::string(s.name) + ".bin")));
    const auto path = File(std::string(s.name) + ".ours");
    WriteBytes(path, ours);
    args += " '" + path.string() + "'";
    // Expected text comes from our own bytes, so both readers are compared on the same file; the
    // test above ties our reader to the peer's values.
    expected.push_back(DecodeAndPrint(s.kind, ours));
  }
  // One run reads all the files and prints one line for each in argument order, which lets index i
  // pair the two lists.
  const auto printed = Lines(RunPeer(args));
  ASSERT_EQ(printed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(printed[i], expected[i]) << "file " << i;
}

TEST_F(MonoPeer, OurLevelFilesAreLaidOutAsThePeerLaysThemOut) {
  // Without shared strings or surrogates the reference layout is fully determined, so the
  // bytes must match except for the library name.
  for (const char* name : {"small", "large", "no_names", "painting", "custom", "premium_utc"}) {
    SCOPED_TRACE(name);
    const auto theirs = ReadBytes(File(std::string(name) + ".bin"));
    std::string kind = "ExportInfo";
    for (const Sample& s : kSamples) {
      if (std::string(s.name) == name) kind = s.kind;
    }
    EXPECT_EQ(WithoutLibrary(Reencode(kind, theirs)), WithoutLibrary(theirs));
  }
}

TEST_F(MonoPeer, AHandEditedDumpOfAPeerLevelReadsBackInThePeer) {
  auto json = records::DumpToJson(ReadBytes(File("nulls.bin")));
  ASSERT_EQ(json["class"], "ExportInfo");
  json["record"]["FinalInfos"][0]["attempts"] = 5;
  json["record"]["FinalInfos"][0]["finalInfo"][0]["cards"][0]["cardColor"] = {"PINK", "NULL"};
  // Going through text gives pack what it would get from a file saved in an editor.
  const auto packed = records::PackFromJson(nlohmann::ordered_json::parse(json.dump(2)));
  WriteBytes(File("edited.level"), packed);
  const auto printed = Lines(RunPeer("read '" + File("edited.level").string() + "'"));
  ASSERT_EQ(printed.size(), 1u);
  // Equality alone would also hold if both edits had been lost, so the next two checks look for
  // them: PINK and NULL print as 7 and 8.
  EXPECT_EQ(printed[0], DecodeAndPrint("ExportInfo", packed));
  EXPECT_NE(printed[0].find("attempts=5"), std::string::npos);
  EXPECT_NE(printed[0].find("cardColor=[7,8]"), std::string::npos);
}

TEST_F(MonoPeer, AnEarlierProgressFileReadsAsPaintingProgress) {
  PaintingInfo progress;
  ASSERT_TRUE(Format::ReadPaintingProgress(ReadBytes(File("texture.bin")), progress));
  EXPECT_EQ(progress.data, (std::vector<std::int32_t>{1, 4}));
  // The same record is reused on purpose: 1 and 4 from the first read must be replaced, not added
  // to.
  ASSERT_TRUE(Format::ReadPaintingProgress(ReadBytes(File("painting.bin")), progress));
  EXPECT_EQ(progress.data, (std::vector<std::int32_t>{0, 3, 7, 12}));
  std::string error;
  EXPECT_FALSE(Format::ReadPaintingProgress(ReadBytes(File("custom.bin")), progress, &error));
  EXPECT_NE(error.find("CustomInfo"), std::string::npos) << error;
}

TEST_F(MonoPeer, LargeLevelHasTheSizeOfARealOne) {
  const auto bytes = ReadBytes(File("large.bin"));
  const auto level = Format::FromByteArray<ExportInfo>(bytes);
  // Counts cards across every stage of all three variants, not per stage.
  std::size_t tiles = 0;
  for (const auto& v : level.FinalInfos)
    for (const auto& s : v.finalInfo) tiles += s.cards.size();
  EXPECT_EQ(level.FinalInfos.size(), 3u);
  EXPECT_EQ(tiles, 150u);
  EXPECT_GT(bytes.size(), 15000u);
}

}  // namespace
}  // namespace triptych::testing
