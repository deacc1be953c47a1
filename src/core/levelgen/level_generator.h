#pragma once
// Makes the level files from the level plan: for each level number its variants and
// stages, the first variant aimed at the win rate its difficulty asks for, each later
// variant measurably kinder. Deterministic: the same plan and seed give the same records.

#include <cstdint>
#include <string>
#include <vector>

#include "core/core_types.h"
#include "core/levelgen/lesson_limits.h"
#include "core/levelgen/level_plan.h"
#include "core/levelgen/rng.h"
#include "formats/level_records.h"

namespace triptych::levelgen {

// The difficulty a level number is shown with (the game's built-in lists).
LevelDifficulty DifficultyOf(int level);

struct GeneratedVariant {
  double target = 0;    // best-tile win rate aimed at
  double estimate = 0;  // measured while generating
  double knob = 0;      // 0 smallest .. 1 largest boards of the band
};

struct GeneratedLevel {
  int number = 0;
  LevelDifficulty difficulty = LevelDifficulty::EASY;
  ExportInfo info;
  std::vector<GeneratedVariant> variants;
};

struct GenerateOptions {
  int playouts = 40;          // bot playouts per candidate while aiming at the target rate
  int confirmPlayouts = 200;  // playouts for the closest candidates before one is chosen
  int fairDeals = 60;         // deals that must all be winnable for a colour-list stage
  int threads = 0;            // 0: hardware threads
};

// The win rate the first variant of `level` aims at.
double TargetRate(const LevelPlan& plan, int level);

GeneratedLevel GenerateLevel(const LevelPlan& plan, int level, const GenerateOptions& options = {});

std::vector<GeneratedLevel> GenerateAll(const LevelPlan& plan, const GenerateOptions& options = {});

// One stage of a band with boards sized by `knob` (0 smallest, 1 largest); false when the
// sketch did not work out (try again with the same random source).
bool BuildStage(const BandPlan& band, double knob, Lesson lesson, Rng& rng, FullInfo& out);

// The best-tile win rate of a variant measured with `playouts` runs (fresh deals each).
double EstimateWinRate(const FinalInfo& variant, int playouts, std::uint64_t seed,
                       bool bestTile = true);

}  // namespace triptych::levelgen
