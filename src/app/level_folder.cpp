// Level folders for the level tools.

#include "app/level_folder.h"

#include <filesystem>

#include "formats/format.h"
#include "platform/io/file_io.h"
#include "platform/log.h"

namespace triptych::app {

std::vector<ExportInfo> ReadLevelFolder(const std::string& dir, int count, const std::string& who) {
  namespace fs = std::filesystem;
  fs::path data = fs::path(dir) / "Data";
  if (!fs::is_directory(data)) data = dir;
  std::vector<ExportInfo> levels;
  for (int n = 1; count <= 0 || n <= count; ++n) {
    const fs::path file = data / ("base" + std::to_string(n) + ".level");
    if (!fs::exists(file)) break;
    ExportInfo info;
    std::string error;
    const engine::FileRead read = engine::ReadFile(file);
    if (!read || !Format::TryFromByteArray<ExportInfo>(read.bytes, info, &error)) {
      engine::log::Warning(who + ": base" + std::to_string(n) +
                           ".level does not decode: " + (read ? error : read.error));
      info = ExportInfo{};
    }
    levels.push_back(std::move(info));
  }
  if (levels.empty()) engine::log::Warning(who + ": no level files in " + data.string());
  return levels;
}

}  // namespace triptych::app
