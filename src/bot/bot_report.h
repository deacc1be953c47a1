#pragma once
// The balancing report of a bot run: one self-contained HTML page (no scripts, no fonts or
// pictures from elsewhere) with a chart of the win rate per level, the difficulty marked
// and the plan's target beside it, the attempts per win, the continues bought and the coins
// earned along the way, and the table of every level. It reads on a phone as on a desk.

#include <string>
#include <vector>

#include "core/core_types.h"

namespace triptych {

struct BotLevelResult {
  int level = 0;
  LevelDifficulty difficulty = LevelDifficulty::EASY;
  double target = -1;  // the plan's first-attempt win rate (below 0: no plan)
  int attempts = 0;
  int wins = 0;
  int loses = 0;
  long continues = 0;
  long continueCoins = 0;
  long coinsEarned = 0;  // rewards paid for the wins
  bool finished = true;  // false: the level stopped before its attempts were played
  friend bool operator==(const BotLevelResult&, const BotLevelResult&) = default;
};

struct BotRunSummary {
  std::string command;  // how the run was asked for
  int attemptsPerLevel = 0;
  int maxAttempts = 0;
  bool continueOnLose = false;
  std::string policy;
  unsigned long long seed = 0;
  int jobs = 1;
  double seconds = 0;
};

class BotReport {
 public:
  static std::string Html(const std::vector<BotLevelResult>& levels, const BotRunSummary& run);
  // One line per level, for the terminal and for comparing runs: "12 MIDDLE 10 4 6 ...".
  static std::string Line(const BotLevelResult& r);
  static bool ParseLine(const std::string& line, BotLevelResult& out);
};

}  // namespace triptych
