// The level generator: same plan and seed give the same bytes, and what it makes passes the
// validator (lessons of the first levels included).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/levelgen/choice_record.h"
#include "core/levelgen/level_generator.h"
#include "core/levelgen/level_plan.h"
#include "core/levelgen/level_validator.h"
#include "formats/format.h"
#include "stage_fixtures.h"

namespace triptych::levelgen {
namespace {

using testing::ShippedPlan;

std::vector<std::vector<std::uint8_t>> Bytes(const std::vector<GeneratedLevel>& levels) {
  std::vector<std::vector<std::uint8_t>> out;
  for (const GeneratedLevel& g : levels) out.push_back(Format::ToByteArray(g.info));
  return out;
}

GenerateOptions Fast(int threads) {
  GenerateOptions o;
  o.playouts = 16;
  o.confirmPlayouts = 32;
  o.fairDeals = 8;
  o.threads = threads;
  return o;
}

TEST(LevelGenerator, SamePlanAndSeedGiveTheSameBytes) {
  LevelPlan plan = ShippedPlan(14);
  const auto first = Bytes(GenerateAll(plan, Fast(1)));
  const auto again = Bytes(GenerateAll(plan, Fast(2)));  // thread count must not matter
  EXPECT_EQ(first, again);
  plan.seed += 1;
  plan.levels = 6;  // a few levels show it, and calibrating costs
  const auto other = Bytes(GenerateAll(plan, Fast(2)));
  EXPECT_NE(decltype(first)(first.begin(), first.begin() + 6), other);
}

// The calibration record rebuilds the same levels without measuring them; a level whose
// band changed is measured afresh instead of taking a choice made for other boards.
TEST(LevelGenerator, CalibrationRecordRebuildsTheSameLevels) {
  LevelPlan plan = ShippedPlan(11);
  const std::vector<GeneratedLevel> calibrated = GenerateAll(plan, Fast(2));
  std::vector<LevelChoice> choices;
  std::string error;
  ASSERT_TRUE(ParseChoiceRecord(ChoiceRecordText(calibrated), choices, &error)) << error;
  ASSERT_EQ(choices.size(), 11u);
  GenerateOptions o = Fast(2);
  o.choices = &choices;
  const std::vector<GeneratedLevel> rebuilt = GenerateAll(plan, o);
  EXPECT_EQ(Bytes(rebuilt), Bytes(calibrated));
  for (const GeneratedLevel& g : rebuilt) EXPECT_FALSE(g.recalibrated) << g.number;

  for (BandPlan& b : plan.bands) {
    if (b.from == 10) b.source += " ";  // the band of levels 10 and 11 changed
  }
  const std::vector<GeneratedLevel> changed = GenerateAll(plan, o);
  for (const GeneratedLevel& g : changed) EXPECT_EQ(g.recalibrated, g.number >= 10) << g.number;
  EXPECT_FALSE(ParseChoiceRecord("{\"levels\": [{\"level\": 0}]}", choices, &error));
}

TEST(LevelGenerator, FirstLevelsPassTheValidator) {
  const LevelPlan plan = ShippedPlan(14);
  ValidateOptions o;
  o.deals = 30;
  o.threads = 2;
  for (const GeneratedLevel& g : GenerateAll(plan, Fast(2))) {
    const LevelCheck check = CheckLevel(g.number, g.info, o);
    EXPECT_TRUE(check.Ok()) << "level " << g.number << ": " << check.errors.front();
    // Every variant of the plan is there, serving the plan's failed attempts.
    const BandPlan* band = plan.BandFor(g.number);
    ASSERT_EQ(g.info.FinalInfos.size(), band->variants.size()) << "level " << g.number;
    for (std::size_t v = 0; v < band->variants.size(); ++v) {
      EXPECT_EQ(g.info.FinalInfos[v].attempts, band->variants[v].attempts) << "level " << g.number;
    }
  }
}

TEST(LevelPlanFile, RejectsBadPlans) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not json", "{"},
      {"a level without a band", R"({"levels": 3, "bands": [{"from": 1, "to": 2}]})"},
      {"unknown shape", R"({"levels": 1, "bands": [{"from": 1, "to": 1, "shapes": ["cube"]}]})"},
      {"four stages", R"({"levels": 1, "bands": [{"from": 1, "to": 1, "stages": 4}]})"},
      {"later variant not kinder",
       R"({"levels": 1, "bands": [{"from": 1, "to": 1, "variants": [{"ease": 0.3}, {"ease": 0.2}]}]})"},
  };
  for (const auto& [name, text] : cases) {
    LevelPlan plan;
    std::string error;
    EXPECT_FALSE(ParseLevelPlan(text, plan, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

}  // namespace
}  // namespace triptych::levelgen
