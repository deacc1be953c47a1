// Copying and mending the player's level files from the packaged ones, through the atomic
// writer: a full disk leaves a file missing (copied at the next start), never half written.

#include "core/level_files.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "formats/format.h"
#include "platform/io/file_io.h"
#include "platform/log.h"

namespace triptych {

namespace fs = std::filesystem;

namespace {

// Why the data folder's copy cannot stay ("" when it is a good level file).
std::string ProblemWith(const fs::path& file) {
  const engine::FileRead read = engine::ReadFile(file);
  if (!read) return read.error;
  ExportInfo level;
  std::string error;
  if (!Format::TryFromByteArray<ExportInfo>(read.bytes, level, &error))
    return file.string() + " does not read as a level: " + error;
  return {};
}

}  // namespace

LevelFiles::Outcome LevelFiles::Provide(const fs::path& contentFolder, const fs::path& dataFolder) {
  Outcome outcome;
  std::error_code ec;
  const fs::path from = contentFolder / "Data";
  const fs::path to = dataFolder / "Data";
  if (!fs::is_directory(from, ec)) {
    engine::log::Warning("no packaged level files in " + from.string());
    return outcome;
  }
  fs::create_directories(to, ec);
  std::vector<fs::path> packaged;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindEc;
    if (it->is_regular_file(kindEc) && it->path().extension() == ".level")
      packaged.push_back(it->path());
  }
  std::sort(packaged.begin(), packaged.end());
  for (const fs::path& source : packaged) {
    const fs::path target = to / source.filename();
    std::error_code existsEc;
    const bool present = fs::exists(fs::symlink_status(target, existsEc));
    if (present) {
      const std::string problem = ProblemWith(target);
      if (problem.empty()) continue;
      engine::log::Warning(problem + "; replacing it with the packaged level");
    }
    const engine::FileRead shipped = engine::ReadFile(source);
    std::string error = shipped.error;
    if (shipped && engine::WriteFileAtomic(target, shipped.bytes, &error)) {
      ++(present ? outcome.replaced : outcome.copied);
      continue;
    }
    ++outcome.failed;
    engine::log::Warning("cannot provide level file " + target.string() + ": " + error);
  }
  if (outcome.failed > 0) {
    engine::log::Warning("level files missing from the data folder: " +
                         std::to_string(outcome.failed) + "; they are tried again at the next start");
  }
  return outcome;
}

}  // namespace triptych
