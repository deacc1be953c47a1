#pragma once
// Calibration runs: every variant of every level played many times by the thinking player
// (on the stage model) and by the auto-player's two policies, and the table of target and
// measured win rates by difficulty and band.

#include <cstdint>
#include <string>
#include <vector>

#include "core/core_types.h"
#include "core/levelgen/level_plan.h"
#include "formats/level_records.h"

namespace triptych::levelgen {

struct VariantRates {
  double best = 0;      // best-tile policy
  double random = 0;    // random policy
  double thinking = 0;  // the thinking player the targets are for
};

struct LevelRates {
  int level = 0;
  LevelDifficulty difficulty = LevelDifficulty::EASY;
  double target = 0;
  int tiles = 0;  // of the first variant, all stages
  std::vector<VariantRates> variants;
};

struct CalibrateOptions {
  int attempts = 200;  // playouts per variant and policy
  std::uint64_t seed = 1;
  int threads = 0;
  // Play with the game's own board classes instead of the stage model.
  bool onBoard = false;
};

// `levels[i]` is level i + 1.
std::vector<LevelRates> Calibrate(const LevelPlan& plan, const std::vector<ExportInfo>& levels,
                                  const CalibrateOptions& options);

// Markdown tables: per band and difficulty (target and measured, per variant) and the
// rates of the first levels one by one.
std::string CalibrationTable(const LevelPlan& plan, const std::vector<LevelRates>& rates);

const char* DifficultyName(LevelDifficulty d);

}  // namespace triptych::levelgen
