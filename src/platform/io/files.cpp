// The data folder and the content folder, and where the data folder lives by default.

#include "platform/io/files.h"

#include <cstdlib>

namespace engine {

Files::Files(std::filesystem::path dataDir, std::filesystem::path contentDir)
    : data_(std::move(dataDir), Folder::Access::ReadWrite),
      content_(std::move(contentDir), Folder::Access::ReadOnly) {}

std::filesystem::path Files::DefaultDataDir(const std::string& override_) {
  if (!override_.empty()) return override_;
  // XDG: a relative value is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "triptych";
  }
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "triptych";
  }
  return std::filesystem::temp_directory_path() / "triptych";
}

}  // namespace engine
