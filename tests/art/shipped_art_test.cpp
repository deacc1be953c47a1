// The shipped art: every sprite name the game asks for exists, and within each face set
// all 64 faces can be told apart without colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "art_sources.h"
#include "svg_render.h"

namespace triptych::art {
namespace {

const char* const kColors[] = {"COLORFUL", "GREEN",  "PURPLE", "BLUE",
                               "ORANGE",   "YELLOW", "RED",    "PINK"};

class ShippedArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    art_ = new Collected(CollectArt(std::filesystem::path(TRIPTYCH_SOURCE_DIR) / "assets/art"));
  }
  static void TearDownTestSuite() { delete art_; }
  static const Group* Find(const std::string& name) {
    for (const Group& g : art_->groups)
      if (g.name == name) return &g;
    return nullptr;
  }
  static std::set<std::string> Names(const std::string& group) {
    std::set<std::string> names;
    if (const Group* g = Find(group))
      for (const Frame& f : g->frames) names.insert(f.name);
    return names;
  }
  static Collected* art_;
};
Collected* ShippedArt::art_ = nullptr;

TEST_F(ShippedArt, SourcesHaveNoProblems) {
  for (const std::string& p : art_->problems) ADD_FAILURE() << p;
}

TEST_F(ShippedArt, EveryNamedSpriteExists) {
  const std::map<std::string, std::vector<std::string>> wanted = {
      {"tiles", {"body", "shade", "glow", "press", "slot", "tray", "side_slot"}},
      {"ui",
       {"booster_release",
        "booster_return",
        "booster_refresh",
        "booster_dark",
        "badge",
        "badge_free_gold",
        "free_glow",
        "cost_tag",
        "coin",
        "heart",
        "star",
        "paint",
        "pause",
        "close",
        "button_green",
        "button_purple",
        "panel",
        "ribbon",
        "stage_circle_empty",
        "stage_circle_done",
        "plate_easy",
        "plate_middle",
        "plate_hard",
        "vanish_spark",
        "infinity"}},
      {"backgrounds", {"band_0", "band_1", "band_2", "band_3", "band_4"}},
  };
  for (const auto& [group, names] : wanted) {
    const std::set<std::string> have = Names(group);
    for (const std::string& name : names) EXPECT_TRUE(have.count(name)) << group << "/" << name;
  }
  for (const char* set :
       {"faces_default", "faces_classic", "faces_landscapes", "faces_animals", "faces_interiors"}) {
    const std::set<std::string> have = Names(set);
    EXPECT_EQ(have.size(), 64u) << set;
    for (const char* color : kColors)
      for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(have.count(std::string(color) + "_" + std::to_string(i)))
            << set << " " << color << i;
  }
}

TEST_F(ShippedArt, NineSliceInsetsFitTheirFrames) {
  for (const Group& g : art_->groups)
    for (const Frame& f : g.frames)
      if (f.border) {
        const auto& b = *f.border;
        EXPECT_LE(b[0] + b[2], f.width) << g.name << "/" << f.name;
        EXPECT_LE(b[1] + b[3], f.height) << g.name << "/" << f.name;
      }
}

// What a player without colour vision sees of a face at a glance: a small thumbnail's
// outline (alpha) and its light and dark (luminance over white, as on the cream tile).
struct Thumb {
  std::string color;
  std::vector<float> alpha, grey;
};

Thumb MakeThumb(const Frame& frame) {
  constexpr int kSide = 32;
  Thumb t{frame.name.substr(0, frame.name.rfind('_')), std::vector<float>(kSide * kSide),
          std::vector<float>(kSide * kSide)};
  std::string error;
  auto image = RenderSvg(frame.svg, kSide, kSide, &error);
  EXPECT_TRUE(image) << frame.name << ": " << error;
  if (!image) return t;
  for (int i = 0; i < kSide * kSide; ++i) {
    const uint32_t p = image->data()[i];
    const float r = float((p >> 16) & 255) / 255.f, g = float((p >> 8) & 255) / 255.f,
                b = float(p & 255) / 255.f;
    t.alpha[i] = float(p >> 24) / 255.f;
    t.grey[i] = 0.299f * r + 0.587f * g + 0.114f * b + (1.f - t.alpha[i]);
  }
  return t;
}

float MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
  float sum = 0;
  for (size_t k = 0; k < a.size(); ++k) sum += std::abs(a[k] - b[k]);
  return sum / static_cast<float>(a.size());
}

// Faces of different colour lists must differ in outline; faces of one list (same palette)
// must differ in their symbol. A copied backing or symbol gives a difference near zero.
// Thumbnails are 32 px: the face of the smallest tile a 360 x 640 phone shows (a 110 px tile
// of the 1080 canvas is 37 px there). Symbols of one list must differ clearly in light and
// dark at that size: the bar, 0.035 of mean grey difference, lies under the weakest pair of
// real symbols (the round silhouettes of the animal set, about 0.04) and far above a copy or
// a symbol that differs only in a detail of a few pixels (under 0.01).
TEST_F(ShippedArt, FacesDifferWithoutColour) {
  constexpr float kMinimum = 0.02f;
  constexpr float kReadable = 0.035f;
  for (const Group& g : art_->groups) {
    if (!g.faces) continue;
    std::vector<Thumb> thumbs;
    for (const Frame& f : g.frames) thumbs.push_back(MakeThumb(f));
    for (size_t i = 0; i < thumbs.size(); ++i) {
      for (size_t j = i + 1; j < thumbs.size(); ++j) {
        const bool sameList = thumbs[i].color == thumbs[j].color;
        const float diff = sameList ? MeanDifference(thumbs[i].grey, thumbs[j].grey)
                                    : MeanDifference(thumbs[i].alpha, thumbs[j].alpha);
        EXPECT_GT(diff, sameList ? kReadable : kMinimum)
            << g.name << ": " << g.frames[i].name << " and " << g.frames[j].name << " share a "
            << (sameList ? "symbol" : "outline");
      }
    }
  }
}

}  // namespace
}  // namespace triptych::art
