#pragma once
// Checks level files before they ship: each decodes, keeps the data limits the game relies
// on (tile counts of colour lists, face indices inside every face set, positions inside the
// grid, the lessons of the first levels) and is fair: a fixed-face stage must be winnable
// without boosters, a dealt stage must be winnable on nearly every sampled deal.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/level_records.h"

namespace triptych::levelgen {

struct ValidateOptions {
  int deals = 200;                  // sampled deals per dealt stage
  double minShare = 0.98;           // winnable share every dealt stage needs
  int strictUpTo = 10;              // levels up to this one need every sampled deal winnable
  std::int64_t budget = 1'000'000;  // solver positions per deal before it counts as not winnable
  std::uint64_t seed = 1;
  int threads = 0;  // 0: hardware threads
};

struct StageCheck {
  int variant = 0;
  int stage = 0;
  int cardsType = 0;
  int tiles = 0;
  int deals = 0;  // deals solved (1 for a fixed-face stage)
  int winnable = 0;
  double share = 1.0;  // winnable / deals
  std::int64_t maxNodes = 0;
  double seconds = 0;       // time spent solving this stage
  double slowestSolve = 0;  // seconds of its slowest single solve
};

struct LevelCheck {
  int level = 0;
  std::vector<std::string> errors;
  std::vector<StageCheck> stages;
  bool Ok() const { return errors.empty(); }
  double LowestShare() const;
};

LevelCheck CheckLevel(int level, const ExportInfo& info, const ValidateOptions& options);
LevelCheck CheckLevelBytes(int level, const std::vector<std::uint8_t>& bytes,
                           const ValidateOptions& options);

struct SetCheck {
  std::vector<LevelCheck> levels;
  std::vector<std::string> errors;  // problems of the set itself (missing files, versions)
  bool Ok() const;
  double LowestShare() const;
};

// `root` holds "Data/base{n}.level" (or "Data/levels.pack") and "Version/version.json", or
// is the Data folder.
SetCheck CheckDirectory(const std::string& root, const ValidateOptions& options);

}  // namespace triptych::levelgen
