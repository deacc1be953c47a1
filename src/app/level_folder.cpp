// Level folders for the level tools.

#include "app/level_folder.h"

#include "core/level_files.h"
#include "formats/format.h"
#include "platform/log.h"

namespace triptych::app {

// Reads a folder's level files in order, cuts the list to `count` before decoding, and turns each
// remaining file into one entry, logging failures instead of stopping.
std::vector<ExportInfo> ReadLevelFolder(const std::string& dir, int count, const std::string& who) {
  LevelFiles::Set set = LevelFiles::ReadAll(LevelFiles::DataOf(dir));
  for (const std::string& e : set.errors) engine::log::Warning(who + ": " + e);
  if (count > 0 && static_cast<int>(set.files.size()) > count)
    set.files.resize(static_cast<std::size_t>(count));
  std::vector<ExportInfo> levels;
  for (std::size_t i = 0; i < set.files.size(); ++i) {
    ExportInfo info;
    std::string error;
    if (!set.files[i].error.empty()) {
      engine::log::Warning(who + ": " + set.files[i].error);
    } else if (!Format::TryFromByteArray<ExportInfo>(set.files[i].bytes, info, &error)) {
      engine::log::Warning(who + ": " + LevelFiles::FileName(static_cast<int>(i) + 1) +
                           " does not decode: " + error);
      // Drops whatever the failed decode left behind, so the entry pushed below is an empty level
      // and later indexes do not shift.
      info = ExportInfo{};
    }
    levels.push_back(std::move(info));
  }
  return levels;
}

}  // namespace triptych::app
