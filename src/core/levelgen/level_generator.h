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

// What calibration chose for one variant: the candidate board taken (its number among the
// candidates the generator sketches), or the variant before with one more tray slot.
struct VariantChoice {
  int candidate = -1;
  bool kinder = false;
  double rate = 0;  // measured while choosing
};

// The choices for one level, valid for the plan and generator they were made with (`key`).
// With them the generator rebuilds the chosen boards without measuring anything.
struct LevelChoice {
  std::uint64_t key = 0;
  std::vector<VariantChoice> variants;
};

struct GeneratedLevel {
  int number = 0;
  LevelDifficulty difficulty = LevelDifficulty::EASY;
  ExportInfo info;
  std::vector<GeneratedVariant> variants;
  LevelChoice choice;
  bool recalibrated = false;  // measured afresh (no usable choice was given)
};

struct GenerateOptions {
  int playouts = 32;          // playouts per candidate while aiming at the target rate
  int confirmPlayouts = 160;  // playouts for the closest candidates before one is chosen
  int fairDeals = 60;         // deals that must all be winnable for a colour-list stage
  int threads = 0;            // 0: hardware threads
  // Choices of an earlier calibration by level number (index 0 is level 1); a level whose
  // choice is missing, made for another plan, or no longer fair is calibrated afresh.
  const std::vector<LevelChoice>* choices = nullptr;
};

// Changes whenever the generator or the player it measures with would choose differently.
inline constexpr int kGeneratorVersion = 3;

// The key a level's choices are valid for: its band, the seed and the generator version.
std::uint64_t ChoiceKey(const LevelPlan& plan, int level);

// The win rate the first variant of `level` aims at.
double TargetRate(const LevelPlan& plan, int level);

GeneratedLevel GenerateLevel(const LevelPlan& plan, int level, const GenerateOptions& options = {});

std::vector<GeneratedLevel> GenerateAll(const LevelPlan& plan, const GenerateOptions& options = {});

// One stage of a band with boards sized by `knob` (0 smallest, 1 largest); false when the
// sketch did not work out (try again with the same random source).
bool BuildStage(const BandPlan& band, double knob, Lesson lesson, Rng& rng, FullInfo& out);

// Who plays a variant when its win rate is measured: the thinking player (the one the plan's
// targets are for) or one of the auto-player's two policies.
enum class Player { Thinking, BestTile, Random };

// The win rate of a variant measured with `playouts` runs (fresh deals each).
double EstimateWinRate(const FinalInfo& variant, int playouts, std::uint64_t seed,
                       Player player = Player::Thinking);

}  // namespace triptych::levelgen
