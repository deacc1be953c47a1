#pragma once
// Start-up of the game's file side: find the data folder, make sure it exists and send the
// log file there.

#include <filesystem>
#include <string>

namespace engine {

struct DataPaths {
  std::filesystem::path dataDir;     // the player's files
  std::filesystem::path contentDir;  // shipped content, read-only
  std::filesystem::path logFile;     // "<data>/triptych.log"
  bool dataDirReady = false;         // the data folder exists and is a folder

  static constexpr const char* kLogFileName = "triptych.log";

  // Resolves the data folder (override, else the XDG default), creates it, points the log
  // file at "<data>/triptych.log". A folder that cannot be created gives a warning,
  // dataDirReady = false and no log file; the game can still run (settings then live in
  // memory).
  static DataPaths Prepare(const std::string& dataDirOverride,
                           const std::filesystem::path& contentDir);
};

}  // namespace engine
