// Baking a small art folder: the written atlas and manifest agree, and bad sources are
// reported while the rest still bakes.
#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "art_test_helpers.h"
#include "atlas_baker.h"

namespace triptych::art {
namespace {

namespace fs = std::filesystem;
using testing::SolidSvg;
using testing::TempDir;
using testing::WriteFile;

// Writes the smallest complete face source: two colours, each with its own backing, and two
// symbols, which together give four faces of 24 pixels.
void WriteFaceSources(const fs::path& faces) {
  WriteFile(faces / "palette.json", R"({"size": 24, "stroke": 2, "stylesheet": "face.css",
    "defs": "defs.svg", "colors": [
      {"name": "RED", "main": "#FF0000", "dark": "#550000", "light": "#FFCCCC"},
      {"name": "BLUE", "main": "#0000FF", "dark": "#000055", "light": "#CCCCFF"}]})");
  WriteFile(faces / "face.css", ".bk{fill:@LIGHT@} .c{fill:@MAIN@}");
  WriteFile(faces / "defs.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");
  const std::string backing =
      "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect class=\"bk\" width=\"24\" "
      "height=\"24\"/></svg>";
  WriteFile(faces / "backings/RED.svg", backing);
  WriteFile(faces / "backings/BLUE.svg", backing);
  // The number before the underscore becomes the face's index: 0_dot under RED turns into the
  // frame RED_0.
  for (const char* name : {"0_dot", "1_bar"}) {
    WriteFile(faces / "tiny" / (std::string(name) + ".svg"),
              "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect class=\"c\" x=\"8\" y=\"8\" "
              "width=\"8\" height=\"8\"/></svg>");
  }
}

// The result points into `art` and is valid only until `art` is reassigned or destroyed; null
// means no group has that name.
const Group* Find(const Collected& art, const std::string& name) {
  for (const Group& g : art.groups)
    if (g.name == name) return &g;
  return nullptr;
}

// Runs the whole path from sources to written files, then reads both files back, so the manifest's
// rectangles are checked against real pixels.
TEST(Bake, ManifestMatchesTheAtlasPixels) {
  TempDir dir("bake");
  WriteFile(
      dir.path() / "art/pieces/wide.svg",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"10\" "
      "data-nine-slice=\"5 0 5 0\"><rect width=\"60\" height=\"10\" fill=\"#00FF00\"/></svg>");
  WriteFile(dir.path() / "art/pieces/box.svg", SolidSvg(12, 30, "#0000FF"));
  WriteFaceSources(dir.path() / "art/faces");

  Collected art = CollectArt(dir.path() / "art");
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(art.problems.empty()) << art.problems.front();
  const Group* pieces = Find(art, "pieces");
  const Group* faces = Find(art, "faces_tiny");
  ASSERT_TRUE(pieces && faces);
  std::vector<std::string> names;
  for (const Frame& f : faces->frames) names.push_back(f.name);
  // Colours follow the palette's order, not the alphabet, and symbols count up within each colour.
  EXPECT_EQ(names, (std::vector<std::string>{"RED_0", "RED_1", "BLUE_0", "BLUE_1"}));

  std::vector<std::string> problems;
  const BakedGroup baked = BakeGroup(*pieces, 2, problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_TRUE(WriteGroup(dir.path(), *pieces, baked));

  std::ifstream in(dir.path() / "pieces.json");
  const auto doc = nlohmann::json::parse(in);
  cairo_surface_t* png = cairo_image_surface_create_from_png((dir.path() / "pieces.png").c_str());
  // Cairo returns a surface object even when loading fails, so the status is tested, not the
  // pointer.
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const int stride = cairo_image_surface_get_stride(png);
  // Rows are stepped by the stride, which may be larger than four bytes times the width. Each
  // pixel reads as alpha, red, green, blue from the top byte down.
  auto pixel = [&](int x, int y) {
    return *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png) + y * stride +
                                              x * 4);
  };
  struct Expect {
    const char* name;
    int w, h;
    uint32_t color;
  };
  // The expected colours are the SVG fills with full alpha: #00FF00 becomes 0xFF00FF00.
  for (const Expect& e :
       {Expect{"wide", 60, 10, 0xFF00FF00u}, Expect{"box", 12, 30, 0xFF0000FFu}}) {
    const auto& f = doc["frames"][e.name];
    const int x = f["x"], y = f["y"];
    EXPECT_EQ(f["w"], e.w);
    EXPECT_EQ(f["h"], e.h);
    EXPECT_EQ(pixel(x, y), e.color) << e.name;
    // The first and last pixels together catch a shifted or wrongly scaled frame: for "wide" the
    // last one is at x + 59, y + 9.
    EXPECT_EQ(pixel(x + e.w - 1, y + e.h - 1), e.color) << e.name;
    // The shift leaves only alpha. The padding of 2 given to BakeGroup leaves room for a pixel to
    // the left and above.
    EXPECT_EQ(pixel(x - 1, y) >> 24, 0u) << e.name << ": padding is not transparent";
    EXPECT_EQ(pixel(x, y - 1) >> 24, 0u) << e.name << ": padding is not transparent";
  }
  EXPECT_EQ(doc["frames"]["wide"]["border"], (std::vector<int>{5, 0, 5, 0}));
  // Without a data-nine-slice attribute the key is left out, not written as zeros.
  EXPECT_FALSE(doc["frames"]["box"].contains("border"));
  cairo_surface_destroy(png);
}

TEST(Bake, BadSourcesAreReportedAndTheRestBakes) {
  TempDir dir("bad");
  WriteFile(dir.path() / "art/pieces/good.svg", SolidSvg(8, 8, "red"));
  // The markup breaks off inside a tag, so it cannot be parsed, while the next source is well
  // formed but has no size.
  WriteFile(dir.path() / "art/pieces/broken.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=");
  WriteFile(dir.path() / "art/pieces/sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  WriteFile(dir.path() / "art/pieces/Odd Name.svg", SolidSvg(8, 8, "red"));
  WriteFaceSources(dir.path() / "art/faces");
  // Without its backing no BLUE face can be built, while the RED ones must remain.
  fs::remove(dir.path() / "art/faces/backings/BLUE.svg");
  // Index 1 already belongs to 1_bar.
  WriteFile(dir.path() / "art/faces/tiny/1_twice.svg", SolidSvg(4, 4, "red"));
  WriteFile(dir.path() / "art/faces/tiny/Bad Name.svg", SolidSvg(4, 4, "red"));

  Collected art = CollectArt(dir.path() / "art");
  // Captures `art` by reference, so after the reassignment below it searches the new problems.
  auto mentions = [&](const std::string& what) {
    for (const std::string& p : art.problems)
      if (p.find(what) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(mentions("broken.svg"));
  EXPECT_TRUE(mentions("sizeless.svg"));
  EXPECT_TRUE(mentions("Odd Name.svg"));
  EXPECT_TRUE(mentions("BLUE.svg"));
  EXPECT_TRUE(mentions("used twice"));
  EXPECT_TRUE(mentions("Bad Name.svg"));
  const Group* pieces = Find(art, "pieces");
  ASSERT_TRUE(pieces);
  ASSERT_EQ(pieces->frames.size(), 1u);
  EXPECT_EQ(pieces->frames[0].name, "good");
  const Group* faces = Find(art, "faces_tiny");
  ASSERT_TRUE(faces);
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix.
  for (const Frame& f : faces->frames) EXPECT_EQ(f.name.rfind("RED_", 0), 0u) << f.name;

  // A missing folder must come back as a reported problem.
  EXPECT_FALSE(CollectArt(dir.path() / "missing").problems.empty());
  fs::remove(dir.path() / "art/faces/palette.json");
  // This invalidates `pieces` and `faces`, which point into the old groups, so the group is looked
  // up again below.
  art = CollectArt(dir.path() / "art");
  EXPECT_TRUE(mentions("palette.json"));
  EXPECT_FALSE(Find(art, "faces_tiny"));
}

}  // namespace
}  // namespace triptych::art
