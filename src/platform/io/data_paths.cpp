// Finding and preparing the data folder, and pointing the log file into it.

#include "platform/io/data_paths.h"

#include <system_error>

#include "platform/io/files.h"
#include "platform/log.h"

namespace engine {

// Settles where the player's files live, creates that folder and only then points the log at a
// file inside it, so the warning about an unusable folder goes out before the log file is set.
DataPaths DataPaths::Prepare(const std::string& dataDirOverride,
                             const std::filesystem::path& contentDir) {
  DataPaths paths;
  paths.dataDir = Files::DefaultDataDir(dataDirOverride);
  paths.contentDir = contentDir;
  std::error_code ec;
  std::filesystem::create_directories(paths.dataDir, ec);
  // The folder's presence decides, not the result of create_directories, which is false for a
  // folder that already exists.
  paths.dataDirReady = std::filesystem::is_directory(paths.dataDir, ec);
  if (!paths.dataDirReady) {
    log::Warning("data folder " + paths.dataDir.string() + " cannot be created" +
                 (ec ? ": " + ec.message() : std::string()) +
                 "; nothing will be kept after this run");
    return paths;
  }
  paths.logFile = paths.dataDir / kLogFileName;
  log::SetFile(paths.logFile.string());
  return paths;
}

}  // namespace engine
