// The validator finds each kind of broken level file, and passes sound ones.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/levelgen/level_validator.h"
#include "formats/format.h"
#include "stage_fixtures.h"

namespace triptych::levelgen {
namespace {

using testing::BuriedReshufflableStage;
using testing::DealtRow;
using testing::FixedStage;
using testing::OneStageLevel;
using testing::Stack;

// Builds small levels in memory, runs them through CheckLevel, CheckLevelBytes or CheckDirectory,
// and looks for a known piece of text in the errors that come back. SoundFixed and
// ReturnLessonStage are the baselines: they must pass as they stand, and many of the broken cases
// are one of them with a small edit. Changing a baseline therefore changes what those cases prove.
// The tests share no state, since each builds its own levels, and the folder test removes what it
// wrote to disk.
const CardColor G = CardColor::GREEN;
const CardColor R = CardColor::RED;

// A sound fixed-face stage: two triples side by side over a third.
FullInfo SoundFixed() {
  // Cards 0 to 2 are the green triple and cards 3 to 5 the red one. The edits in the table below
  // pick cards by these positions, so the order must stay.
  return FixedStage({{0, 0, 0, G, 0},
                     {2, 0, 0, G, 0},
                     {4, 0, 0, G, 0},
                     {1, 1, 1, R, 1},
                     {3, 1, 1, R, 1},
                     {0, 2, 0, R, 1}});
}

// The stacks of the return lesson: three stacks of three, one face each.
FullInfo ReturnLessonStage() {
  // Three positions with three distinct faces, each stack a complete triple. The level 7 cases
  // rely on this order: card 1 is the red stack and card 2 the blue one.
  FullInfo s = FixedStage({});
  s.cards.push_back(Stack(0, 0, 0, Type::BOT, {{G, 0}, {G, 0}, {G, 0}}));
  s.cards.push_back(Stack(3, 0, 0, Type::TOP, {{R, 1}, {R, 1}, {R, 1}}));
  s.cards.push_back(Stack(6, 0, 0, Type::LEFT,
                          {{CardColor::BLUE, 2}, {CardColor::BLUE, 2}, {CardColor::BLUE, 2}}));
  return s;
}

// Shared by the checks here. The reshuffle test changes minShare on its own copy; the fields not
// set here keep their defaults.
ValidateOptions Quick() {
  ValidateOptions o;
  o.deals = 20;
  o.threads = 1;
  return o;
}

// True if the text occurs in at least one error. A level that breaks further rules as well still
// satisfies its case, and the extra errors go unnoticed.
bool HasError(const LevelCheck& c, const std::string& part) {
  for (const std::string& e : c.errors) {
    if (e.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(LevelValidator, PassesSoundLevels) {
  // The first argument is the level number, and it matters: levels 1, 5, 7 and 9 have demands of
  // their own in the table below, while the cases for level 20 cover the general rules.
  EXPECT_TRUE(CheckLevel(20, OneStageLevel(SoundFixed()), Quick()).Ok());
  EXPECT_TRUE(CheckLevel(20, OneStageLevel(DealtRow(6, {{G, 2}})), Quick()).Ok());
  EXPECT_TRUE(CheckLevel(7, OneStageLevel(ReturnLessonStage()), Quick()).Ok());
}

TEST(LevelValidator, FindsEachBrokenLimit) {
  struct Case {
    const char* name;
    int level;
    // A function rather than a finished level, so each broken level is built only when the loop
    // reaches its row.
    std::function<ExportInfo()> make;
    const char* error;
  };
  // The returned lambda outlives this call, so it holds edit by value; a reference to the
  // parameter would dangle by the time the loop calls it.
  auto fixedWith = [](std::function<void(FullInfo&)> edit) {
    return [edit] {
      FullInfo s = SoundFixed();
      edit(s);
      return OneStageLevel(s);
    };
  };
  auto returnWith = [](std::function<void(FullInfo&)> edit) {
    return [edit] {
      FullInfo s = ReturnLessonStage();
      edit(s);
      return OneStageLevel(s);
    };
  };
  const std::vector<Case> cases = {
      {"no variants", 20, [] { return ExportInfo{}; }, "no variants"},
      {"variant without stages", 20,
       [] {
         ExportInfo e;
         // One variant with nothing in it gets past the "no variants" rule and reaches the one
         // about stages.
         e.FinalInfos.emplace_back();
         return e;
       },
       "no stages"},
      {"unknown deal", 20, fixedWith([](FullInfo& s) { s.cardsType = 1; }), "not dealt"},
      {"no tiles", 20, fixedWith([](FullInfo& s) { s.cards.clear(); }), "no tiles"},
      {"position outside the grid", 20, fixedWith([](FullInfo& s) { s.cards[0].Xpos = 8; }),
       "outside the grid"},
      {"negative position", 20, fixedWith([](FullInfo& s) { s.cards[0].Ypos = -1; }),
       "outside the grid"},
      {"fixed face index past the face set", 20, fixedWith([](FullInfo& s) {
         // All three green tiles move to index 8 together, so they still make a triple and the
         // index alone is at fault.
         for (int i : {0, 1, 2}) s.cards[i].colorNum = {8};
       }),
       "face sets"},
      {"fixed face without a colour", 20, fixedWith([](FullInfo& s) {
         s.cards[0].cardColor.clear();
         s.cards[0].colorNum.clear();
       }),
       "face sets"},
      {"stack lists shorter than the stack", 20, fixedWith([](FullInfo& s) {
         // The lists get two faces, then count is raised to 3, so the third tile has no entry.
         s.cards.push_back(Stack(6, 6, 0, Type::BOT, {{G, 3}, {G, 3}}));
         s.cards.back().count = 3;
       }),
       "shorter"},
      {"fixed faces that cannot be won", 20, fixedWith([](FullInfo& s) { s.map.maxRow = 2; }),
       "cannot be won"},
      {"colour list short of the tiles", 20,
       [] {
         // Each face in a colour list stands for three tiles: one face covers 3 of the 6.
         return OneStageLevel(DealtRow(6, {{G, 1}}));
       },
       "needs 3"},
      {"colour list past the face set", 20,
       [] {
         // 9 faces x 3 = 27 tiles, so the amount agrees with the row and the size of the face set
         // is what fails.
         return OneStageLevel(DealtRow(27, {{G, 9}}));
       },
       "past the face set"},
      {"colour list amounts that overflow a sum", 20,
       [] {
         // Both amounts are the largest signed 32-bit value. Added in 32 bits they could wrap to
         // -2, which would slip under an upper bound.
         return OneStageLevel(DealtRow(6, {{G, 2147483647}, {R, 2147483647}}));
       },
       "past the face set"},
      {"colour list without faces", 20,
       [] {
         return OneStageLevel(DealtRow(3, {{G, 0}}));
       },
       "without faces"},
      {"dealt stage rarely winnable", 20,
       [] {
         // One stack of nine over a tray of three: only a deal in triples from the top wins.
         FullInfo s = DealtRow(1, {{G, 3}}, 3);
         // Three faces x 3 = 9 tiles, so the colour list fits the stack and the share of won deals
         // is left to fail.
         s.cards[0].count = 9;
         s.cards[0].type = Type::BOT;
         return OneStageLevel(s);
       },
       "deals"},
      // Sizes the game refuses to build (a few bytes of a file can ask for any size).
      {"grid wider than the game builds", 20, fixedWith([](FullInfo& s) { s.map.width = 60000; }),
       "larger than the game builds"},
      {"tray longer than the game builds", 20, fixedWith([](FullInfo& s) { s.map.maxRow = 100; }),
       "larger than the game builds"},
      {"layers further apart than the game builds", 20,
       fixedWith([](FullInfo& s) { s.cards[3].layer = 5000; }), "larger than the game builds"},
      {"stack counts that overflow a tile count", 20, fixedWith([](FullInfo& s) {
         for (int i : {0, 1}) {
           // Each count fits an int by itself, but the two together do not.
           s.cards[i].count = 2147483647;
           s.cards[i].cardColor.clear();
           s.cards[i].colorNum.clear();
         }
       }),
       "tiles"},
      {"level 7: seven faces", 7, returnWith([](FullInfo& s) {
         // Indexes 4 to 7 join green 0, red 1 and blue 2, which makes seven distinct faces.
         for (int i = 0; i < 4; ++i)
           s.cards.push_back(Stack(2 * i, 4, 0, Type::BOT, {{R, 4 + i}, {R, 4 + i}, {R, 4 + i}}));
       }),
       "more than six distinct faces"},
      {"level 7: seven positions", 7, returnWith([](FullInfo& s) {
         // The same four places, all with red 1: 3 + 4 = 7 positions while the faces stay at
         // three, which separates this limit from the one above.
         for (int i = 0; i < 4; ++i)
           s.cards.push_back(Stack(2 * i, 4, 0, Type::BOT, {{R, 1}, {R, 1}, {R, 1}}));
       }),
       "more than six positions"},
      {"level 7: fewer faces than positions", 7, returnWith([](FullInfo& s) {
         // The blue stack becomes green 0, leaving two faces on three positions. The tiles still
         // come in triples, six green and three red.
         s.cards[2].cardColor.assign(3, G);
         s.cards[2].colorNum.assign(3, 0);
       }),
       "fewer faces than grid positions"},
      {"level 7: second position with one tile", 7, returnWith([](FullInfo& s) {
         // Splits the red triple: one tile stays in the second position and two move to a new one,
         // so red still has three tiles in all.
         s.cards[1] = Stack(3, 0, 0, Type::SIMPLE, {{R, 1}});
         s.cards.push_back(Stack(3, 4, 0, Type::BOT, {{R, 1}, {R, 1}}));
       }),
       "second position"},
      {"level 7: the face (COLORFUL, 0)", 7,
       returnWith([](FullInfo& s) { s.cards[0].cardColor.assign(3, CardColor::COLORFUL); }),
       "COLORFUL"},
      {"level 7: six taps can empty the tray", 7, returnWith([](FullInfo& s) {
         // Two stacks of three and a single tile: the first two stacks taken whole are two
         // triples however the tutorial rigs the faces, and the return cannot fire.
         s.cards[2] = Stack(6, 0, 0, Type::SIMPLE, {{CardColor::BLUE, 2}});
       }),
       "nothing to return"},
      {"level 1: a covered tile", 1, fixedWith([](FullInfo&) {}), "covered tile"},
      {"level 5: six taps can empty the tray", 5,
       [] {
         // Three triples, all open: six taps can take two of them whole, 6 - 2 x 3 = 0 tiles left
         // in the tray.
         return OneStageLevel(DealtRow(9, {{G, 1}, {R, 2}}));
       },
       "nothing in the tray"},
      {"level 9: too few tiles for six taps", 9,
       [] {
         // Exactly six tiles is already too few, because six taps would take the whole stage.
         return OneStageLevel(DealtRow(6, {{G, 2}}));
       },
       "too few tiles"},
  };
  for (const Case& c : cases) {
    const LevelCheck check = CheckLevel(c.level, c.make(), Quick());
    EXPECT_TRUE(HasError(check, c.error))
        << c.name << ": " << (check.errors.empty() ? "no error" : check.errors.front());
  }
}

// The stored faces are judged apart from the share of won deals; a good share must not hide a
// stored deal that has no solution.
TEST(LevelValidator, StoredFacesOfAReshuffledStageMustWinToo) {
  const FullInfo s = BuriedReshufflableStage();
  ValidateOptions o = Quick();
  o.minShare = 0.5;  // the reshuffles alone would pass
  const LevelCheck check = CheckLevel(20, OneStageLevel(s), o);
  EXPECT_TRUE(HasError(check, "cannot be won"))
      << (check.errors.empty() ? "no error" : check.errors.front());
}

TEST(LevelValidator, ChecksAFolderOfLevelFiles) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path root =
      fs::temp_directory_path() / ("triptych_levels_" + std::to_string(::getpid()));
  fs::create_directories(root / "Data");
  fs::create_directories(root / "Version");
  // Open tiles of two colours: sound for the guided first level too.
  const std::vector<std::uint8_t> bytes =
      Format::ToByteArray(OneStageLevel(DealtRow(6, {{G, 1}, {R, 1}})));
  for (int n : {1, 2}) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before CheckDirectory reads it.
    std::ofstream(root / "Data" / ("base" + std::to_string(n) + ".level"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Opening the file truncates it, so a second call replaces the version list.
  auto versions = [&](const char* text) {
    std::ofstream(root / "Version" / "version.json") << text;
  };
  versions(R"({"version":[1,1]})");
  // The folder holding Data and Version, or the Data folder itself (as a shell completes it).
  for (const fs::path& dir : {root, root / "Data", root / "Data" / ""}) {
    // The last of the three paths ends in a separator and so has an empty filename(); looking only
    // at the last component would not recognise it as Data.
    const SetCheck set = CheckDirectory(dir.string(), Quick());
    EXPECT_TRUE(set.Ok()) << dir << ": " << (set.errors.empty() ? "" : set.errors.front());
    EXPECT_EQ(set.levels.size(), 2u) << dir;
  }
  versions(R"({"version":[1]})");
  EXPECT_FALSE(CheckDirectory(root.string(), Quick()).Ok()) << "one version for two files";
  // The checks above are EXPECTs, which carry on after a failure, so the folder is removed then
  // too.
  fs::remove_all(root);
}

TEST(LevelValidator, RejectsBytesThatDoNotDecode) {
  const std::vector<std::uint8_t> garbage = {0, 1, 2, 3, 4, 5, 6, 7};
  EXPECT_TRUE(HasError(CheckLevelBytes(3, garbage, Quick()), "does not decode"));
  const std::vector<std::uint8_t> sound = Format::ToByteArray(OneStageLevel(SoundFixed()));
  // The same call with properly encoded bytes passes, so the error above comes from the bytes and
  // not from the level number.
  EXPECT_TRUE(CheckLevelBytes(3, sound, Quick()).Ok());
}

}  // namespace
}  // namespace triptych::levelgen
