// Publishing level files as a cloud folder.
#include "startup/cloud_publisher.h"

#include <algorithm>
#include <cstdint>

#include "core/level_files.h"
#include "platform/io/file_io.h"
#include "platform/log.h"
#include "startup/level_check.h"
#include "startup/level_name.h"
#include "startup/version.h"

namespace triptych {

namespace fs = std::filesystem;

// Checks a whole folder of level files and lays it out under OUT with one version number per file.
// The first half only reads and gathers problems, and Publish returns with them before OUT is
// touched. The second half compares each file with the bytes OUT holds, writes those that differ
// and settles their numbers. The version record is written after the loop, because it announces
// the files written before it.
CloudPublisher::Report CloudPublisher::Publish(const fs::path& source, const fs::path& out) {
  Report report;
  std::error_code ec;
  LevelFiles::Set set = LevelFiles::ReadAll(LevelFiles::DataOf(source));
  report.problems = set.errors;
  std::vector<std::vector<std::uint8_t>> files;
  for (std::size_t i = 0; i < set.files.size(); ++i) {
    LevelFiles::File& file = set.files[i];
    std::string why;
    if (!file.error.empty()) {
      // The loop goes on past a bad file, so one run reports every file that fails.
      report.problems.push_back(file.error);
    } else if (!LevelCheck::Decode(file.bytes, &why)) {
      report.problems.push_back((set.data / LevelName{int(i) + 1}.Text()).string() + ": " + why);
    }
    // A bad file is pushed too, so index i stays level file i + 1; the Ok() test below ends the
    // run before such bytes are used.
    files.push_back(std::move(file.bytes));
  }
  if (files.size() > Version::kMaxLevels)
    report.problems.push_back("more than " + std::to_string(Version::kMaxLevels) + " level files");
  if (!report.Ok()) return report;

  // The versions the source gives its files (the build's and the content's folders carry
  // one): a file new to OUT starts there, so the shipped files published unchanged match
  // what players already hold. Without a record, or with a broken one, new files start at 1.
  Version shipped;
  const fs::path shippedFile = set.data.parent_path() / Version::Path();
  if (fs::exists(shippedFile, ec)) {
    engine::FileRead read = engine::ReadFile(shippedFile);
    std::string why;
    if (std::optional<Version> given = read ? Version::Parse(read.Text(), &why) : std::nullopt) {
      shipped = *given;
    } else {
      engine::log::Warning("levels publish: " + shippedFile.string() + " is unreadable (" +
                           (read ? why : read.error) + "); new files start at version 1");
    }
  }

  Version version;
  const fs::path versionFile = out / Version::Path();
  if (fs::exists(versionFile, ec)) {
    engine::FileRead read = engine::ReadFile(versionFile);
    std::string why;
    std::optional<Version> held = read ? Version::Parse(read.Text(), &why) : std::nullopt;
    // Starting the numbers afresh could give a changed file the number players already hold, and
    // CompareVersions would see no difference.
    if (!held) {
      report.problems.push_back(versionFile.string() + " is broken (" + (read ? why : read.error) +
                                "); fix or remove it first");
      return report;
    }
    version = *held;
  }
  // Taken before the resize, which pads with 0 or cuts: with 3 entries held and 5 files, indices 3
  // and 4 are new to the record.
  const std::size_t versioned = version.version.size();
  version.version.resize(files.size(), 0);
  fs::create_directories(out / DATA_FOLDER, ec);
  fs::create_directories(out / VERSION_FOLDER, ec);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path target = out / LevelName{int(i) + 1}.Path();
    engine::FileRead held = fs::exists(target, ec) ? engine::ReadFile(target) : engine::FileRead{};
    const bool same = held && held.bytes == files[i];
    if (same && version.version[i] > 0) continue;
    const int given = i < shipped.version.size() ? shipped.version[i] : 0;
    // A file the record lacks takes the source's number, at least 1; a listed one whose bytes
    // differ goes from, say, 3 to 4.
    if (i >= versioned) {
      version.version[i] = std::max(1, given);
    } else if (!same) {
      version.version[i] += 1;
    }
    // Lifts an entry of 0 whose bytes are unchanged.
    if (version.version[i] < 1) version.version[i] = 1;
    std::string error;
    if (!same && !engine::WriteFileAtomic(target, files[i], &error)) {
      report.problems.push_back(error);
      return report;  // the version record stays as it was: players see no half update
    }
    if (!same) ++report.changed;
  }
  report.levels = static_cast<int>(files.size());
  std::string error;
  if (!engine::WriteTextFileAtomic(versionFile, version.ToJson(), &error))
    report.problems.push_back(error);
  return report;
}

}  // namespace triptych
