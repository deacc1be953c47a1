#pragma once
// `triptych bot --levels A-B`: the auto-player of the level screen driving the whole main
// scene headless on the virtual clock, every level in a game of its own (a fresh player
// at that level, the same purse, a seed of its own), spread over worker processes. The
// results of a level depend only on the seed, the level and the options, never on the
// number of workers.

#include <string>
#include <vector>

#include "bot/bot_report.h"

namespace triptych::app {

struct SceneBotOptions {
  int from = 1, to = 1;  // the levels
  int attempts = 10;     // attempts played per level
  int maxAttempts = 3;   // retries after a loss before the bot moves on
  bool continueOnLose = false;
  bool randomPolicy = false;
  int jobs = 0;     // worker processes (0: one per core)
  int coins = 300;  // the purse of every fresh visit of a level
  unsigned long long seed = 1;
  double frameSeconds = 0.05;  // virtual time of one headless frame
  std::string assets;          // the content folder
  std::string dataDir;         // where Stats.json goes
  std::string plan;            // the level plan, for the targets (may be missing)
  std::string report;          // HTML report file (empty: none)
  std::string command;         // the command line, for the report
  bool progress = true;        // progress lines on the terminal
};

int RunSceneBot(const SceneBotOptions& options);

// "12-40" or "7"; false when it is not a range of level numbers.
bool ParseLevelRange(const std::string& text, int& from, int& to);

}  // namespace triptych::app
