// The typed records through our own writer and reader, the JSON form used by dump/pack, and
// the JSON record files.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "format_test_helpers.h"
#include "formats/json_records.h"
#include "formats/record_json.h"

namespace triptych::testing {
namespace {

// Builds records in memory and sends them through the binary writer and reader, the JSON dump and
// pack, and the JSON text records, comparing the result with the original. Two helpers make
// streams our writer does not produce: one renames a member in written bytes, the other assembles
// a boxed date by hand. Other tests pin the refusals, with their messages, and check that a failed
// parse leaves its target unchanged. The sample builders feed several tests, so changing their
// values also changes what the dump tests expect.
PremiumInfo SomePremium() {
  PremiumInfo p;
  p.active = true;
  p.boughtIndexes = {INT_MIN, INT_MAX};
  p.openedSlots = {1, 0, 3, 0, 0};
  p.nextPremiumGoldTime = {639336888001234567, DateTimeKind::Local};
  return p;
}

ExportInfo EdgeLevel() {
  ExportInfo e = LargeLevel();
  // 42 has no colour name, so it must survive as a plain number; the dump shows this pair as
  // ["NULL", 42].
  e.FinalInfos[0].finalInfo[0].cards[0].cardColor = {CardColor::NULL_, static_cast<CardColor>(42)};
  e.FinalInfos[0].finalInfo[0].cards[0].Xpos = INT_MIN;
  // Empty lists at two depths: here a stage without cards, on the next line a variant without
  // stages.
  e.FinalInfos[1].finalInfo[1].cards.clear();
  e.FinalInfos[2].finalInfo.clear();
  // Lengths are stored seven bits at a time, low bits first: 300 is 2 * 128 + 44, giving the bytes
  // 0xAC 0x02. The Cyrillic name has more bytes than letters, so a length counted in letters would
  // fail here.
  e.names = std::vector<std::string>{"", "Привет", std::string(300, 'x')};  // 2-byte length prefix
  return e;
}

TEST(Records, EveryKindSurvivesOurWriterAndReader) {
  ExportInfo noNames = LargeLevel();
  // Absent names and an empty list are different values, and the round trip must keep them apart.
  noNames.names.reset();
  ExportInfo emptyNames = LargeLevel();
  emptyNames.names.emplace();
  const auto same = [](const auto& value) {
    using T = std::decay_t<decltype(value)>;
    EXPECT_EQ(Format::FromByteArray<T>(Format::ToByteArray(value)), value);
  };
  same(EdgeLevel());
  same(noNames);
  same(emptyNames);
  same(ExportInfo{});
  same(PaintingInfo{{5, 0, 77}});
  same(PaintingInfo{});
  same(CustomInfo{PictureCategory::STILLLIFE, 1, 2, 3, 24, true, false, true, false});
  same(SomePremium());
  same(PremiumInfo{});
}

// Replaces one length-prefixed member name of a stream by another (names under 128 bytes).
std::vector<std::uint8_t> Rename(std::vector<std::uint8_t> bytes, const std::string& from,
                                 const std::string& to) {
  // The length byte is part of the search, so a short name cannot match inside a longer one, and
  // it is replaced together with the name to keep the stream readable.
  std::vector<std::uint8_t> needle{static_cast<std::uint8_t>(from.size())};
  needle.insert(needle.end(), from.begin(), from.end());
  std::vector<std::uint8_t> replacement{static_cast<std::uint8_t>(to.size())};
  replacement.insert(replacement.end(), to.begin(), to.end());
  auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
  EXPECT_NE(at, bytes.end()) << "no member " << from;
  // EXPECT_NE only records the failure, so this return keeps erase from running past the end.
  if (at == bytes.end()) return bytes;
  at = bytes.erase(at, at + static_cast<long>(needle.size()));
  bytes.insert(at, replacement.begin(), replacement.end());
  return bytes;
}

// Writers that name the colour list's members by their properties ("card", "amount")
// instead of the backing fields are read the same; any other name is refused.
TEST(Records, MemberNameAliasesReadTheSame) {
  const ExportInfo level = LargeLevel();
  const auto bytes = Format::ToByteArray(level);
  // Each rename shortens the stream by 17 bytes: 21 characters become 4 for "card", and 23 become
  // 6 for "amount". The size check below proves that something was replaced before the values are
  // compared.
  const auto renamed =
      Rename(Rename(bytes, "<card>k__BackingField", "card"), "<amount>k__BackingField", "amount");
  EXPECT_LT(renamed.size(), bytes.size());
  EXPECT_EQ(Format::FromByteArray<ExportInfo>(renamed), level);
  EXPECT_THROW(Format::FromByteArray<ExportInfo>(Rename(bytes, "<card>k__BackingField", "colour")),
               FormatError);
}

// A perk record whose date is boxed, a System.DateTime record of its own with one 64-bit
// member under the given name and primitive type (the three arrays are null).
std::vector<std::uint8_t> PremiumWithBoxedDate(const std::string& member, std::uint8_t type,
                                               std::uint64_t word) {
  Bytes b;
  b.Header().Library(3);
  // A class record with object id 1 and five members. The member names, their types and then their
  // values must all follow in the same order.
  b.U8(5).I32(1).Str("PremiumInfo").I32(5);
  for (const char* name :
       {"active", "boughtIndexes", "openedSlots", "claimedRoulettes", "nextPremiumGoldTime"})
    b.Str(name);
  b.U8(0).U8(7).U8(7).U8(7).U8(3);                   // a primitive, three arrays, a system class
  b.U8(1).U8(8).U8(8).U8(8).Str("System.DateTime");  // Boolean, Int32 elements, its class
  b.I32(3);                                          // the library
  b.U8(1).U8(10).U8(10).U8(10);                      // active, three nulls
  // The date is written in place as a system class record with object id 2 and one member; the 0
  // marks that member as a primitive and the last byte gives its type.
  b.U8(4).I32(2).Str("System.DateTime").I32(1).Str(member).U8(0).U8(type);
  // Low byte first: a word of 0x0102 is written as 02 01 and six zeros.
  for (int i = 0; i < 8; ++i) b.U8(static_cast<std::uint8_t>(word >> (8 * i)));
  b.End();
  return b.b;
}

// Its value may be named "dateData" (the binary form, kind included) or "ticks"; any other
// name is refused.
TEST(Records, ABoxedDateReadsUnderEitherMemberName) {
  constexpr std::uint8_t kInt64 = 9, kUInt64 = 16;
  const DateTime utc{639336888001234567, DateTimeKind::Utc};
  PremiumInfo expected;
  expected.active = true;
  expected.nextPremiumGoldTime = utc;
  EXPECT_EQ(
      Format::FromByteArray<PremiumInfo>(PremiumWithBoxedDate("dateData", kUInt64, utc.ToBinary())),
      expected);
  // Plain ticks carry no kind, so the date reads as Unspecified although it was taken from a Utc
  // one.
  expected.nextPremiumGoldTime = {utc.ticks, DateTimeKind::Unspecified};
  EXPECT_EQ(Format::FromByteArray<PremiumInfo>(
                PremiumWithBoxedDate("ticks", kInt64, static_cast<std::uint64_t>(utc.ticks))),
            expected);
  EXPECT_THROW(Format::FromByteArray<PremiumInfo>(
                   PremiumWithBoxedDate("date", kInt64, static_cast<std::uint64_t>(utc.ticks))),
               FormatError);
}

// A null pointer means there is no data and gives a default record, while a buffer that exists but
// is empty is an error.
TEST(Records, NullDataGivesTheEmptyRecord) {
  EXPECT_EQ(Format::FromByteArray<ExportInfo>(nullptr), ExportInfo{});
  EXPECT_EQ(Format::FromByteArray<CustomInfo>(nullptr).SavedCategory, PictureCategory::DEFAULT);
  const std::vector<std::uint8_t> empty;
  EXPECT_THROW(Format::FromByteArray<ExportInfo>(&empty), FormatError);
}

TEST(Records, BytesAfterTheEndRecordAreIgnored) {
  // A record saved over a longer old file leaves the old tail behind its end record.
  auto bytes = Format::ToByteArray(PaintingInfo{{1, 2}});
  const auto older = Format::ToByteArray(PaintingInfo{{9, 8, 7, 6, 5, 4, 3}});
  // Seven entries against two make the older stream the longer one, which this offset needs. The
  // result is what overwriting the start of the old file would leave.
  bytes.insert(bytes.end(), older.begin() + static_cast<long>(bytes.size()), older.end());
  EXPECT_EQ(Format::FromByteArray<PaintingInfo>(bytes).data, (std::vector<std::int32_t>{1, 2}));
}

TEST(Records, AStreamOfAnotherKindIsAnErrorForTheCaller) {
  const auto painting = Format::ToByteArray(PaintingInfo{{1}});
  try {
    Format::FromByteArray<ExportInfo>(painting);
    // Without this a successful read would pass the test unnoticed.
    FAIL() << "read a PaintingInfo as a level";
  } catch (const FormatError& e) {
    // The offset is pinned both in the text and in the accessor, so a change to what the writer
    // puts ahead of that point moves both numbers.
    EXPECT_STREQ(e.what(), "the root record is PaintingInfo, expected ExportInfo (at byte 94)");
    EXPECT_EQ(e.offset(), 94u);
  }
}

TEST(Records, DatesKeepTicksAndKind) {
  for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
    // Every tick bit is set, so ticks spilling into the two kind bits above them, or the reverse,
    // would break the equality for some kind.
    const DateTime d{DateTime::kTicksMask, kind};
    EXPECT_EQ(DateTime::FromBinary(d.ToBinary()), d);
  }
  const auto t = std::chrono::sys_days{std::chrono::year{2026} / 12 / 24} + std::chrono::hours{6};
  const DateTime d = DateTime::FromSystemTime(t);
  EXPECT_EQ(d.ticks, 639336888000000000);  // as the reference prints it
  EXPECT_EQ(d.ToSystemTime(), t);
  // The kind sits in the top two bits, and 1 is Utc: a date made from the system clock is marked
  // as such.
  EXPECT_EQ(d.ToBinary() >> 62, 1u);
  // A default record (0001-01-01) and the largest stored ticks lie beyond the system
  // clock's range: they come out as its ends, in order, not as an overflowed time.
  const auto first = DateTime{}.ToSystemTime();
  const auto last = DateTime{DateTime::kTicksMask, DateTimeKind::Utc}.ToSystemTime();
  EXPECT_LT(first, t);
  EXPECT_GT(last, t);
  // A tick is 100 ns, which may be coarser than the clock's own step, so the ends are compared
  // within a millisecond rather than exactly.
  EXPECT_LT(first - std::chrono::system_clock::time_point::min(), std::chrono::milliseconds{1});
  EXPECT_LT(std::chrono::system_clock::time_point::max() - last, std::chrono::milliseconds{1});
}

TEST(RecordJson, DumpThenPackGivesTheSameFile) {
  for (const auto& bytes : {Format::ToByteArray(EdgeLevel()), Format::ToByteArray(SomePremium()),
                            Format::ToByteArray(PaintingInfo{{3, 1}}),
                            Format::ToByteArray(CustomInfo{PictureCategory::SPACE, 1, 2, 3, 4, true,
                                                           true, false, true})}) {
    const auto json = records::DumpToJson(bytes);
    // Compares bytes, not values, so pack must also reproduce the writer's layout. The dump passes
    // through text first, as a saved file would.
    EXPECT_EQ(records::PackFromJson(nlohmann::ordered_json::parse(json.dump())), bytes)
        << json.dump().substr(0, 200);
  }
}

TEST(RecordJson, DumpIsReadable) {
  const auto json = records::DumpToJson(Format::ToByteArray(SomePremium()));
  EXPECT_EQ(json["class"], "PremiumInfo");
  // All seven digits of the fraction must show: the sample's ticks end in 1234567, and dropping
  // any would change the file on packing.
  EXPECT_EQ(json["record"]["nextPremiumGoldTime"]["text"], "2026-12-24T06:00:00.1234567");
  EXPECT_EQ(json["record"]["nextPremiumGoldTime"]["kind"], "Local");
  const auto level = records::DumpToJson(Format::ToByteArray(EdgeLevel()));
  const auto& card = level["record"]["FinalInfos"][0]["finalInfo"][0]["cards"][0];
  EXPECT_EQ(card["cardColor"], nlohmann::ordered_json::parse(R"(["NULL", 42])"));
  EXPECT_TRUE(card["type"].is_string());
}

TEST(RecordJson, PackNamesTheFaultyPlace) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each text has one fault, and the message must give its full path with zero-based indexes: 2.5
  // is the second entry, hence data[1]. 4294967296 is 2^32, which must be refused rather than
  // wrapped to 0.
  const Case cases[] = {
      {R"({"class":"ExportInfo","record":{"FinalInfos":[{"finalInfo":[{"cards":[{"type":"DIAGONAL"}]}]}]}})",
       "record.FinalInfos[0].finalInfo[0].cards[0].type: unknown name 'DIAGONAL'"},
      {R"({"class":"ExportInfo","record":{"FinalInfos":[{"atempts":1}]}})",
       "record.FinalInfos[0]: unknown member 'atempts'"},
      {R"({"class":"PaintingInfo","record":{"data":[1, 2.5]}})",
       "record.data[1]: expected an integer"},
      {R"({"class":"PaintingInfo","record":{"data":[4294967296]}})",
       "record.data[0]: out of the 32-bit range"},
      {R"({"class":"Level","record":{}})", "class: unknown record class 'Level'"},
      {R"({"class":"TextureData","record":{}})", "class: TextureData files are only read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      records::PackFromJson(nlohmann::ordered_json::parse(c.json));
      // ADD_FAILURE records the error and goes on, so the remaining cases still run.
      ADD_FAILURE() << "packed";
    } catch (const records::JsonRecordError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// pack never writes a file the game would refuse to read.
TEST(RecordJson, PackRefusesAFileTheReaderWouldRefuse) {
  nlohmann::ordered_json j = records::DumpToJson(Format::ToByteArray(EdgeLevel()));
  // 65u << 20 is 68157440 bytes, or 65 MiB, so this single name alone passes the 64 MiB limit. The
  // braces make it a list of one name.
  j["record"]["names"] = {std::string(65u << 20, 'x')};
  try {
    records::PackFromJson(j);
    ADD_FAILURE() << "packed a file over the read limit";
  } catch (const records::JsonRecordError& e) {
    EXPECT_NE(std::string(e.what()).find("more than the 64 MiB the game reads"), std::string::npos)
        << e.what();
  }
}

TEST(JsonRecords, ReadTheFilesAsTheGameWritesThem) {
  Version v;
  ASSERT_TRUE(ParseJsonRecord(R"({"version":[1,1,3]})", v));
  EXPECT_EQ(v.version, (std::vector<std::int32_t>{1, 1, 3}));

  Statistic s;
  ASSERT_TRUE(
      ParseJsonRecord(R"({"Stats":[{"Name":1,"Attempts":2,"Wins":1,"Loses":1},{"Name":4}]})", s));
  // Members missing from the text read as zero, as in the second entry, which gives only its name.
  EXPECT_EQ(s.Stats, (std::vector<LevelStatistic>{{1, 2, 1, 1}, {4, 0, 0, 0}}));
  // The writer puts keys in alphabetical order, not in the order of the input above.
  EXPECT_EQ(ToJsonText(Statistic{{{1, 2, 1, 1}}}),
            R"({"Stats":[{"Attempts":2,"Loses":1,"Name":1,"Wins":1}]})");

  DialoguesData d;
  ASSERT_TRUE(ParseJsonRecord(
      R"({"data":[{"texts":["Привет!","Hi"],"isRight":[false,true],"character":[0,2]},{}]})", d));
  // Stops before the indexing below if the second, empty entry was dropped.
  ASSERT_EQ(d.data.size(), 2u);
  EXPECT_EQ(d.data[0].texts[0], "Привет!");
  EXPECT_EQ(d.data[0].isRight, (std::vector<bool>{false, true}));
  EXPECT_EQ(d.data[0].character, (std::vector<std::int32_t>{0, 2}));
  EXPECT_TRUE(d.data[1].texts.empty());

  // The default record is included so that an empty list also writes text that reads back.
  for (const DialoguesData& round : {d, DialoguesData{}}) {
    DialoguesData back;
    ASSERT_TRUE(ParseJsonRecord(ToJsonText(round), back));
    EXPECT_EQ(back, round);
  }
}

TEST(JsonRecords, BadTextIsAnErrorAndLeavesTheRecordAlone) {
  // In order: no text, text cut short, a string in place of the list, a string inside the list,
  // and a list in place of the object.
  const char* bad[] = {"", "{\"version\":[1,", R"({"version":"1,2"})", R"({"version":[1,"2"]})",
                       "[1,2]"};
  for (const char* text : bad) {
    Version v{{7}};
    std::string error;
    EXPECT_FALSE(ParseJsonRecord(text, v, &error)) << text;
    EXPECT_FALSE(error.empty());
    // In the fourth text the 1 is valid and only the "2" fails, so this also shows that a partly
    // read list does not reach the record.
    EXPECT_EQ(v.version, (std::vector<std::int32_t>{7}));
  }
}

}  // namespace
}  // namespace triptych::testing
