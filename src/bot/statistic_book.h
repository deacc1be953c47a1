#pragma once
// The bot's level statistics ("Stats.json" in the data folder): recording a played attempt,
// the empty book of a fresh start, the order the window shows, the win-rate text, and
// reading and writing the file.

#include <filesystem>
#include <string>

#include "formats/json_records.h"

namespace triptych {

class StatisticBook {
 public:
  static constexpr const char* StatFileName = "Stats.json";

  // One attempt of `level` ended: a win or a loss is counted (a record is added when the
  // level has none yet).
  static void WriteStat(Statistic& stats, int level, bool win);
  // Records 1 .. levelCount with nothing played.
  static Statistic Empty(int levelCount);
  // By level number, ascending; records of one number keep their order.
  static void SortByName(Statistic& stats);
  // "no games" (localised) with no attempts, else the whole percentage of wins ("33%").
  static std::string WinrateText(const LevelStatistic& stat);
  static int WinratePercent(const LevelStatistic& stat);

  // The file's statistics; without a file the empty book of `levelCount` levels. A file
  // that does not read is kept aside as "Stats.json.damaged" (with a warning) and the
  // empty book is used.
  static Statistic Load(const std::filesystem::path& dataFolder, int levelCount);
  // Written crash-safely (temporary file renamed over the old one); false and a warning
  // in the log when it cannot be written.
  static bool Save(const std::filesystem::path& dataFolder, const Statistic& stats);
};

}  // namespace triptych
