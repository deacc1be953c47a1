// The printed form of records and the small tools the format tests share.

#include "format_test_helpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace triptych::testing {
namespace {

// Turns records into one line of text, reads and writes files, runs the C# peer and builds test
// data. The Print overloads nest, from ExportInfo through its variants and stages down to single
// tiles, with List joining the elements at each level. Field names, their order and the
// punctuation are part of the result, because the text has to equal what the peer prints; a change
// here needs the same change there. LargeLevel gives a repeatable level, and Bytes puts together
// streams byte by byte.
template <class T, class F>
std::string List(const std::vector<T>& items, F print) {
  std::string s = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) s += ",";
    s += print(items[i]);
  }
  return s + "]";
}

std::string Int(std::int32_t v) { return std::to_string(v); }
template <class E>
std::string EnumInt(E v) {
  return std::to_string(static_cast<std::int32_t>(v));
}
std::string Bool(bool b) { return b ? "1" : "0"; }

// EnumInt is a template, so List needs it with its type spelled out; the overloaded Print is
// wrapped in lambdas for a similar reason.
std::string Print(const CardInfo& c) {
  return "CardInfo{index=" + Int(c.index) + ",parentIndex=" + Int(c.parentIndex) +
         ",type=" + EnumInt(c.type) + ",layer=" + Int(c.layer) + ",count=" + Int(c.count) +
         ",Xpos=" + Int(c.Xpos) + ",Ypos=" + Int(c.Ypos) +
         ",cardColor=" + List(c.cardColor, EnumInt<CardColor>) +
         ",colorNum=" + List(c.colorNum, Int) + "}";
}

std::string Print(const FullInfo& s) {
  return "FullInfo{cardsType=" + Int(s.cardsType) +
         ",cards=" + List(s.cards, [](const CardInfo& c) { return Print(c); }) +
         ",map=MapInfo{maxRow=" + Int(s.map.maxRow) + ",height=" + Int(s.map.height) +
         ",width=" + Int(s.map.width) + "},uniqCount=" + Int(s.uniqCount) + ",cardColors=" +
         List(s.cardColors,
              [](const CardAmount& a) {
                return "CardAmount{card=" + EnumInt(a.card) + ",amount=" + Int(a.amount) + "}";
              }) +
         ",shuffleProbability=" + Int(s.shuffleProbability) +
         ",lowerProbability=" + Int(s.lowerProbability) + ",step=" + Int(s.step) + "}";
}

}  // namespace

std::string Print(const ExportInfo& e) {
  // Absent names print as null and an empty list as [], which keeps the two apart. Quotes inside a
  // name are not escaped.
  const std::string names =
      e.names ? List(*e.names, [](const std::string& s) { return "\"" + s + "\""; }) : "null";
  return "ExportInfo{FinalInfos=" +
         List(e.FinalInfos,
              [](const FinalInfo& f) {
                return "FinalInfo{finalInfo=" +
                       List(f.finalInfo, [](const FullInfo& s) { return Print(s); }) +
                       ",attempts=" + Int(f.attempts) + "}";
              }) +
         ",names=" + names + "}";
}

std::string Print(const PaintingInfo& p) { return "PaintingInfo{data=" + List(p.data, Int) + "}"; }

std::string Print(const TextureData& t) {
  // std::to_string promotes the byte to int, so 65 prints as 65 and not as the letter A.
  return "TextureData{data=" + List(t.data, [](std::uint8_t b) { return std::to_string(b); }) +
         ",indexes=" + List(t.indexes, Int) + "}";
}

std::string Print(const CustomInfo& c) {
  return "CustomInfo{SavedCategory=" + EnumInt(c.SavedCategory) +
         ",ClassicAmount=" + Int(c.ClassicAmount) + ",LandscapesAmount=" + Int(c.LandscapesAmount) +
         ",AnimalsAmount=" + Int(c.AnimalsAmount) + ",InteriorsAmount=" + Int(c.InteriorsAmount) +
         ",CheckedClassic=" + Bool(c.CheckedClassic) +
         ",CheckedLandscapes=" + Bool(c.CheckedLandscapes) +
         ",CheckedAnimals=" + Bool(c.CheckedAnimals) +
         ",CheckedInteriors=" + Bool(c.CheckedInteriors) + "}";
}

std::string Print(const PremiumInfo& p) {
  return "PremiumInfo{active=" + Bool(p.active) + ",boughtIndexes=" + List(p.boughtIndexes, Int) +
         ",openedSlots=" + List(p.openedSlots, Int) +
         ",claimedRoulettes=" + List(p.claimedRoulettes, Int) +
         ",nextPremiumGoldTime=" + std::to_string(p.nextPremiumGoldTime.ticks) + ":" +
         EnumInt(p.nextPremiumGoldTime.kind) + "}";
}

// The stream buffer iterators take the bytes as they are, without skipping whitespace. A file that
// cannot be opened reads as empty.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// An existing file is replaced, not appended to.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

TempDir::TempDir() {
  // The process id and a random number together keep test processes that run at the same time out
  // of each other's folders.
  std::random_device rd;
  path = std::filesystem::temp_directory_path() /
         ("triptych_formats_" + std::to_string(getpid()) + "_" + std::to_string(rd()));
  std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
  // With an error code remove_all reports a failure instead of throwing, which matters because an
  // exception leaving a destructor ends the program.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

std::string RunPeer(const std::string& args) {
  const std::string mono = TRIPTYCH_MONO;
  if (mono.empty()) {
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with an
    // empty string.
    ADD_FAILURE() << "mono is not installed (Debian packages mono-mcs and mono-runtime)";
    return {};
  }
  // A fixed zone keeps local dates the same on both sides.
  const std::string command = "TZ=UTC '" + mono + "' '" + TRIPTYCH_FORMAT_PEER + "' " + args;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot start " << command;
    return {};
  }
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // The pipe is read to its end before pclose waits; the other way round, a peer with more output
  // than the pipe holds could never finish.
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << command;
  return out;
}

ExportInfo LargeLevel() {
  ExportInfo e;
  // The fixed seed gives the same level on each run. The numbers come straight from rng() with %,
  // since the standard fixes the output of mt19937 but not that of the distributions. Adding,
  // removing or reordering a call changes the tiles that follow.
  std::mt19937 rng(7);
  int n = 0;
  for (int v = 0; v < 3; ++v) {
    FinalInfo variant;
    variant.attempts = v + 1;
    for (int s = 0; s < 2; ++s) {
      FullInfo stage;
      stage.cardsType = s == 0 ? 0 : 2;
      stage.map = {7, 14, 12};
      stage.uniqCount = 9;
      stage.cardColors = {{CardColor::BLUE, 4}, {CardColor::PINK, 3}, {CardColor::YELLOW, 2}};
      stage.shuffleProbability = 50;
      stage.lowerProbability = 10 * v;
      stage.step = s;
      // n is not reset between stages, so indexes run from 0 to 149 over the whole level, 3 * 2 *
      // 25 tiles. Each parentIndex is the index before, and the first tile has -1.
      for (int t = 0; t < 25; ++t, ++n) {
        // Every third tile is a stack: t = 0, 3, up to 24, which makes 9 in a stage. A stack
        // counts 2 to 4 cards, any other tile 1.
        const bool stack = t % 3 == 0;
        CardInfo c;
        c.index = n;
        c.parentIndex = n - 1;
        c.count = stack ? 2 + static_cast<int>(rng() % 3) : 1;
        c.type = stack ? static_cast<Type>(1 + rng() % 4) : Type::SIMPLE;
        c.layer = static_cast<int>(rng() % 5);
        c.Xpos = static_cast<int>(rng() % 12);
        c.Ypos = static_cast<int>(rng() % 14);
        // The two lists grow together and end up as long as count, one color and one number per
        // card.
        for (int k = 0; k < (stack ? c.count : 1); ++k) {
          c.cardColor.push_back(static_cast<CardColor>(rng() % 9));
          c.colorNum.push_back(static_cast<int>(rng() % 12));
        }
        stage.cards.push_back(c);
      }
      variant.finalInfo.push_back(stage);
    }
    e.FinalInfos.push_back(variant);
  }
  e.names = std::vector<std::string>{"large", "level"};
  return e;
}

Bytes& Bytes::U8(std::uint8_t v) {
  b.push_back(v);
  return *this;
}
// The shift works on the unsigned value, lowest byte first: 1 becomes 01 00 00 00 and -1 becomes
// FF FF FF FF.
Bytes& Bytes::I32(std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
  return *this;
}
// The length is in bytes and goes out seven bits at a time, lowest first, with the high bit set
// while more follow. A length of 300 gives AC 02: 300 & 0x7F is 0x2C, plus 0x80, then 300 >> 7 is
// 2. Up to 127 takes one byte.
Bytes& Bytes::Str(const std::string& s) {
  auto n = static_cast<std::uint32_t>(s.size());
  while (n >= 0x80) {
    U8(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  U8(static_cast<std::uint8_t>(n));
  b.insert(b.end(), s.begin(), s.end());
  return *this;
}
// The opening record takes 17 bytes, a kind byte and four Int32. Only the root id varies, which
// lets a test name a root that the stream does not hold.
Bytes& Bytes::Header(std::int32_t root) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
Bytes& Bytes::Library(std::int32_t id) { return U8(12).I32(id).Str("lib"); }
Bytes& Bytes::End() { return U8(11); }

}  // namespace triptych::testing
