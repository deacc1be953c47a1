// Streams from outside are untrusted: every malformed or hostile one must end in a clean
// FormatError naming the fault and its byte offset, quickly and without a big allocation.

#include <gtest/gtest.h>

#include "format_test_helpers.h"
#include "formats/record_json.h"

namespace triptych::testing {
namespace {

// Root class "PaintingInfo" whose one member `data` is an Int32 array reached by reference.
Bytes PaintingHeader(std::int32_t arrayId = 2) {
  Bytes b;
  b.Header().Library(3);
  b.U8(5).I32(1).Str("PaintingInfo").I32(1).Str("data").U8(7).U8(8).I32(3);
  b.U8(9).I32(arrayId);
  return b;
}

// An ExportInfo root whose FinalInfos member refers to `target`.
Bytes ExportInfoReferring(std::int32_t target) {
  Bytes b;
  b.Header().Library(3);
  b.U8(5).I32(1).Str("ExportInfo").I32(2).Str("FinalInfos").Str("names").U8(5).U8(6).I32(3);
  b.U8(9).I32(target).U8(10);
  return b;
}

enum class Root { Painting, Level };

struct HostileCase {
  const char* name;
  Bytes stream;
  const char* message;  // a part of the expected message
  Root root = Root::Painting;
};

std::vector<HostileCase> Cases() {
  std::vector<HostileCase> cases;
  {
    Bytes b = PaintingHeader();
    b.U8(15).I32(2).I32(2000000000).U8(8);  // ArraySinglePrimitive of 2e9 Int32, no data
    cases.push_back({"primitive array of two billion", b, "2000000000"});
  }
  {
    Bytes b = PaintingHeader();
    b.U8(16).I32(2).I32(2000000000).U8(14).I32(2000000000).End();  // all nulls, in 5 bytes
    cases.push_back({"object array of two billion nulls", b, "limit"});
  }
  {
    Bytes b = PaintingHeader();
    b.U8(7).I32(2).U8(2).I32(2).I32(65536).I32(65536).U8(0).U8(8);  // 65536 x 65536 Int32
    cases.push_back({"rectangular array of 2^32", b, "2^32"});
  }
  {
    Bytes b = PaintingHeader();
    b.U8(15).I32(2).I32(3).U8(8).I32(1).I32(2);  // three Int32 announced, two given
    cases.push_back({"truncated array", b, "needs 12 bytes, only 8 left"});
  }
  {
    Bytes b = PaintingHeader(7);  // refers to an object that never comes
    b.End();
    cases.push_back({"dangling reference", b, "object 7, which is not in the stream"});
  }
  cases.push_back({"cycle back to the root", ExportInfoReferring(1).End(), "cycle", Root::Level});
  {
    Bytes b = ExportInfoReferring(4);
    b.U8(16).I32(4).I32(1).U8(9).I32(4).End();  // array whose element is the array itself
    cases.push_back({"array containing itself", b, "cycle", Root::Level});
  }
  {
    Bytes b;
    b.Header().Library(3);
    b.U8(5).I32(1).Str("PaintingInfo").I32(1).Str("data").U8(1).I32(3);  // declared a string
    b.U8(6).I32(2).Str("1,2,3").End();
    cases.push_back({"string where the array belongs", b,
                     "member 'data' of PaintingInfo: expected an array, found a string"});
  }
  {
    Bytes b = PaintingHeader();
    b.U8(15).I32(2).I32(1).U8(9).I32(5).I32(0).End();  // an Int64 array
    cases.push_back(
        {"Int64 elements where Int32 belong", b, "expected Int32 values, found Int64 values"});
  }
  {
    Bytes b;
    b.Header().Library(3);
    b.U8(5).I32(1).Str("FinalInfo").I32(0).I32(3).End();
    cases.push_back(
        {"another class as the root", b, "root record is FinalInfo, expected PaintingInfo"});
  }
  {
    Bytes b;
    b.Header().U8(0x30);
    cases.push_back({"unknown record kind", b, "unknown record kind 48"});
  }
  {
    Bytes b;
    b.Header().U8(21);
    cases.push_back({"remote call record", b, "MethodCall"});
  }
  {
    Bytes b;
    b.Header().Library(3);
    // 200 records, each the only member of the one before, written in place.
    b.U8(5).I32(1).Str("Nest").I32(1).Str("inner").U8(2).I32(3);
    for (int i = 0; i < 200; ++i) b.U8(1).I32(-2 - i).I32(1);
    cases.push_back({"records nested 200 deep", b, "deeper than"});
  }
  {
    Bytes b;
    b.Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End();
    cases.push_back({"the same id twice", b, "object id 1 is used twice"});
  }
  {
    // Ids far above anything a writer hands out, one per string: the last one repeats the
    // first. Each id must be found among all the others at once, not by a search through
    // every earlier one.
    constexpr int kStrings = 200000;
    Bytes b = PaintingHeader();
    b.U8(17).I32(2).I32(kStrings + 1);
    for (int i = 0; i < kStrings; ++i) b.U8(6).I32(0x40000000 + i).Str("");
    b.U8(6).I32(0x40000000).Str("").End();
    cases.push_back({"the same large id twice", b, "object id 1073741824 is used twice"});
  }
  {
    Bytes b = PaintingHeader();
    b.U8(17).I32(2).I32(2).U8(13).U8(3).End();  // three nulls in a two-element array
    cases.push_back({"null run past the end", b, "run of 3 nulls"});
  }
  {
    Bytes b;
    b.U8('{').U8('"').U8('x');
    cases.push_back({"not a record stream", b, "not a binary record stream"});
  }
  {
    Bytes b;
    b.Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F);
    cases.push_back({"string length over 2^31", b, "larger than 2^31"});
  }
  {
    Bytes b;
    b.Header().U8(6).I32(1).Str("root").End();
    cases.push_back({"a string as the root", b, "root object is a string"});
  }
  {
    Bytes b;
    b.Header(9).U8(6).I32(1).Str("root").End();
    cases.push_back({"root id not in the stream", b, "root object 9"});
  }
  {
    // 3000 references to one FinalInfo whose stage array holds 3000 references to one
    // stage: 15 KB that would multiply into a gigabyte once read.
    Bytes b = ExportInfoReferring(4);
    b.U8(16).I32(4).I32(3000);
    for (int i = 0; i < 3000; ++i) b.U8(9).I32(5);
    b.U8(5)
        .I32(5)
        .Str("FinalInfo")
        .I32(2)
        .Str("finalInfo")
        .Str("attempts")
        .U8(5)
        .U8(0)
        .U8(8)
        .I32(3);
    b.U8(9).I32(6).I32(0);
    b.U8(16).I32(6).I32(3000);
    for (int i = 0; i < 3000; ++i) b.U8(9).I32(7);
    b.U8(5).I32(7).Str("FullInfo").I32(8).Str("cardsType").Str("cards").Str("map").Str("uniqCount");
    b.Str("cardColors").Str("shuffleProbability").Str("lowerProbability").Str("step");
    b.U8(0).U8(5).U8(4).U8(0).U8(5).U8(0).U8(0).U8(0);
    b.U8(8).Str("MapInfo").I32(3).U8(8).U8(8).U8(8).U8(8).I32(3);
    b.I32(0).U8(10);  // cardsType, cards
    b.U8(5).I32(-8).Str("MapInfo").I32(3).Str("maxRow").Str("height").Str("width");
    b.U8(0).U8(0).U8(0).U8(8).U8(8).U8(8).I32(3).I32(7).I32(8).I32(8);  // map
    b.I32(0).U8(10).I32(0).I32(0).I32(0);                               // the rest
    b.End();
    cases.push_back({"shared references multiplying", b, "MiB once read", Root::Level});
  }
  return cases;
}

TEST(HostileStreams, EachIsRejectedWithItsFaultAndOffset) {
  for (const HostileCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::string error;
    bool read = false;
    if (c.root == Root::Level) {
      ExportInfo level;
      read = Format::TryFromByteArray(c.stream.b, level, &error);
    } else {
      PaintingInfo painting;
      read = Format::TryFromByteArray(c.stream.b, painting, &error);
    }
    EXPECT_FALSE(read);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_NE(error.find("(at byte "), std::string::npos) << error;
  }
}

ExportInfo SmallLevel() {
  ExportInfo level = LargeLevel();
  level.FinalInfos.resize(2);
  for (auto& variant : level.FinalInfos) {
    variant.finalInfo.resize(1);
    variant.finalInfo[0].cards.resize(4);
  }
  return level;
}

TEST(HostileStreams, EveryTruncationOfALevelIsAnError) {
  const auto whole = Format::ToByteArray(SmallLevel());
  for (std::size_t n = 0; n < whole.size(); ++n) {
    const std::span<const std::uint8_t> prefix(whole.data(), n);
    ExportInfo level;
    std::string error;
    ASSERT_FALSE(Format::TryFromByteArray(prefix, level, &error)) << n << " bytes";
    ASSERT_NE(error.find("at byte"), std::string::npos) << error;
  }
}

TEST(HostileStreams, AFlippedByteNeverCrashes) {
  // Any outcome but a crash is fine here: some flips still give a valid level.
  const auto whole = Format::ToByteArray(SmallLevel());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    for (std::uint8_t flip : {std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
      auto bytes = whole;
      bytes[i] ^= flip;
      ExportInfo level;
      (void)Format::TryFromByteArray(bytes, level);
    }
  }
}

// One stage whose tile list refers to one tile record `refs` times: five bytes per tile in
// the file, some 150 once read and 2 KB as JSON.
Bytes SharedTiles(int refs) {
  Bytes b = ExportInfoReferring(4);
  b.U8(16).I32(4).I32(1).U8(9).I32(5);
  b.U8(5).I32(5).Str("FinalInfo").I32(2).Str("finalInfo").Str("attempts").U8(5).U8(0).U8(8).I32(3);
  b.U8(9).I32(6).I32(0);
  b.U8(16).I32(6).I32(1).U8(9).I32(7);
  b.U8(5).I32(7).Str("FullInfo").I32(8).Str("cardsType").Str("cards").Str("map").Str("uniqCount");
  b.Str("cardColors").Str("shuffleProbability").Str("lowerProbability").Str("step");
  b.U8(0).U8(5).U8(4).U8(0).U8(5).U8(0).U8(0).U8(0);
  b.U8(8).Str("MapInfo").I32(3).U8(8).U8(8).U8(8).U8(8).I32(3);
  b.I32(0).U8(9).I32(9);
  b.U8(5).I32(-8).Str("MapInfo").I32(3).Str("maxRow").Str("height").Str("width");
  b.U8(0).U8(0).U8(0).U8(8).U8(8).U8(8).I32(3).I32(7).I32(8).I32(8);
  b.I32(0).U8(10).I32(0).I32(0).I32(0);
  b.U8(16).I32(9).I32(refs);
  for (int i = 0; i < refs; ++i) b.U8(9).I32(10);
  const char* names[] = {"index", "parentIndex", "type", "layer", "count", "Xpos", "Ypos"};
  b.U8(5).I32(10).Str("CardInfo").I32(7);
  for (const char* name : names) b.Str(name);
  for (int i = 0; i < 7; ++i) b.U8(0);
  for (int i = 0; i < 7; ++i) b.U8(8);
  b.I32(3);
  for (int i = 0; i < 7; ++i) b.I32(i);
  b.End();
  return b;
}

// What a stream may become once read grows with the stream, not with what it claims:
// shared records count each time they are used, runs of nulls count as values, and dump's
// JSON has a budget of its own.
TEST(HostileStreams, WhatAStreamBecomesIsBoundedByItsSize) {
  ExportInfo level;
  std::string error;
  // A few shared tiles are fine, as JSON too.
  const Bytes few = SharedTiles(100);
  ASSERT_TRUE(Format::TryFromByteArray(few.b, level, &error)) << error;
  EXPECT_EQ(level.FinalInfos.at(0).finalInfo.at(0).cards.size(), 100u);
  EXPECT_EQ(level.FinalInfos[0].finalInfo[0].cards[99].Ypos, 6);
  EXPECT_NO_THROW(records::DumpToJson(few.b));

  // 50 KB: reads as a level (1.4 MB of records), but its JSON would take 20 MB.
  const Bytes some = SharedTiles(10'000);
  EXPECT_TRUE(Format::TryFromByteArray(some.b, level, &error)) << error;
  try {
    records::DumpToJson(some.b);
    ADD_FAILURE() << "dump printed a shared tile 10,000 times";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("as JSON the records would take more than 16 MiB"),
              std::string::npos)
        << e.what();
  }

  // 500 KB that would be 14 MB of records: over the budget of a stream this size.
  const Bytes many = SharedTiles(100'000);
  EXPECT_FALSE(Format::TryFromByteArray(many.b, level, &error));
  EXPECT_NE(error.find("more than 9 MiB once read, too much for a stream of"), std::string::npos)
      << error;

  // 88 bytes declaring a run of a million nulls.
  Bytes nulls = ExportInfoReferring(4);
  nulls.U8(16).I32(4).I32(1'040'000).U8(14).I32(1'040'000).End();
  EXPECT_LT(nulls.b.size(), 100u);
  EXPECT_FALSE(Format::TryFromByteArray(nulls.b, level, &error));
  EXPECT_NE(error.find("1040000 members or elements is more than the limit of 65581"),
            std::string::npos)
      << error;
}

}  // namespace
}  // namespace triptych::testing
