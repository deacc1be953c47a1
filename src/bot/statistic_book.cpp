// Recording, ordering, reading and writing the bot's level statistics.

#include "bot/statistic_book.h"

#include <algorithm>
#include <system_error>

#include "platform/io/file_io.h"
#include "platform/log.h"
#include "services/localizer.h"

namespace triptych {

// Keeps win and loss counts as a flat list of records and moves that list between memory and a
// JSON file. Load hands out a book, WriteStat changes it in place and Save writes it back; the
// class holds no state, so a recorded attempt reaches the disk only when the caller saves. Load
// falls back to an empty book on failure, so the caller always gets one it can record into.
void StatisticBook::WriteStat(Statistic& stats, int level, bool win) {
  for (LevelStatistic& s : stats.Stats) {
    if (s.Name != level) continue;
    ++s.Attempts;
    ++(win ? s.Wins : s.Loses);
    return;
  }
  stats.Stats.push_back({level, 1, win ? 1 : 0, win ? 0 : 1});
}

Statistic StatisticBook::Empty(int levelCount) {
  Statistic s;
  for (int i = 1; i <= levelCount; ++i) s.Stats.push_back({i, 0, 0, 0});
  return s;
}

void StatisticBook::SortByName(Statistic& stats) {
  std::stable_sort(
      stats.Stats.begin(), stats.Stats.end(),
      [](const LevelStatistic& a, const LevelStatistic& b) { return a.Name < b.Name; });
}

int StatisticBook::WinratePercent(const LevelStatistic& stat) {
  if (stat.Attempts <= 0) return 0;
  // Multiplying first keeps the fraction that integer division would drop, and the wider type
  // keeps the product from overflowing; 2 wins of 3 give 200 / 3 = 66, rounded down.
  return static_cast<int>(static_cast<long long>(stat.Wins) * 100 / stat.Attempts);
}

std::string StatisticBook::WinrateText(const LevelStatistic& stat) {
  if (stat.Attempts <= 0) return Localizer::GetText("no games");
  return std::to_string(WinratePercent(stat)) + "%";
}

Statistic StatisticBook::Load(const std::filesystem::path& dataFolder, int levelCount) {
  const std::filesystem::path path = dataFolder / StatFileName;
  engine::FileRead read = engine::ReadFile(path);
  if (!read) {
    // A missing file is the normal first run and stays silent; other read failures are logged.
    if (read.status != engine::ReadStatus::Missing)
      engine::log::Warning("bot statistics: " + read.error);
    return Empty(levelCount);
  }
  Statistic stats;
  std::string error;
  if (ParseJsonRecord(read.Text(), stats, &error)) return stats;
  engine::log::Warning("bot statistics: " + path.string() + " does not read (" + error +
                       "); kept aside as " + StatFileName + ".damaged, starting afresh");
  std::error_code ec;
  // With the error code the rename does not throw, and its failure is ignored: the unreadable file
  // then stays until a later Save replaces it.
  std::filesystem::rename(path, dataFolder / (std::string(StatFileName) + ".damaged"), ec);
  return Empty(levelCount);
}

bool StatisticBook::Save(const std::filesystem::path& dataFolder, const Statistic& stats) {
  std::string failure;
  if (engine::WriteTextFileAtomic(dataFolder / StatFileName, ToJsonText(stats), &failure))
    return true;
  engine::log::Warning("bot statistics: " + failure);
  return false;
}

}  // namespace triptych
