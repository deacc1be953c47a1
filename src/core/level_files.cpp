// Level files, packed or loose.
#include "core/level_files.h"

#include "platform/io/file_io.h"
#include "platform/io/pack_reader.h"

namespace triptych {

namespace fs = std::filesystem;

// Reads numbered level files from a folder, from its pack when there is one and otherwise from
// loose files. DataOf finds the folder that the two readers expect. ReadAll gives a bad or missing
// file a slot with its error, so the levels after it keep their numbers, while ReadOne fetches one
// file and returns nothing on failure.
std::string LevelFiles::FileName(int n) { return "base" + std::to_string(n) + ".level"; }

fs::path LevelFiles::DataOf(const fs::path& dir) {
  std::error_code ec;
  if (fs::is_directory(dir / "Data", ec)) return dir / "Data";
  // "levels/" has an empty file name, so its parent path, "levels", is taken.
  return dir.has_filename() ? dir : dir.parent_path();
}

LevelFiles::Set LevelFiles::ReadAll(const fs::path& data) {
  Set set;
  set.data = data;
  std::error_code ec;
  if (fs::exists(PackOf(data), ec)) {
    set.packed = true;
    engine::PackReader pack(PackOf(data));
    while (std::optional<engine::PackEntry> entry = pack.Next()) {
      // The position in the pack sets the number: the third entry must be base3.level. Under
      // another name its bytes are dropped and the error goes both to the slot and to the set.
      const int n = static_cast<int>(set.files.size()) + 1;
      File file;
      if (entry->name != FileName(n)) {
        file.error = "the pack holds " + entry->name + " where " + FileName(n) + " belongs";
        set.errors.push_back(file.error);
      } else {
        file.bytes = std::move(entry->bytes);
      }
      set.files.push_back(std::move(file));
    }
    // Next() also stops on a broken pack; the files read up to then stay in the set beside the
    // error.
    if (pack.Failed()) set.errors.push_back(pack.Error());
  } else {
    int count = 0;
    // A folder that can't be opened gives an end iterator instead of an exception, so the count
    // stays 0 and the set ends with the error below.
    for (const auto& entry : fs::directory_iterator(data, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("base", 0) == 0 && entry.path().extension() == ".level") ++count;
    }
    // With base1, base2 and base4 the count is 3, so there are three slots and the third says
    // base3.level is missing.
    for (int n = 1; n <= count; ++n) {
      File file;
      if (!fs::exists(data / FileName(n), ec)) {
        file.error = FileName(n) + " is missing";
      } else if (engine::FileRead read = engine::ReadFile(data / FileName(n)); !read) {
        file.error = read.error;
      } else {
        file.bytes = std::move(read.bytes);
      }
      set.files.push_back(std::move(file));
    }
  }
  if (set.files.empty() && set.errors.empty())
    set.errors.push_back("no level files in " + data.string());
  return set;
}

std::optional<std::vector<std::uint8_t>> LevelFiles::ReadOne(const fs::path& data, int n,
                                                             std::string* error) {
  std::error_code ec;
  // Once a pack exists, a level it lacks is not looked for among the loose files.
  if (fs::exists(PackOf(data), ec))
    return engine::PackReader::Find(PackOf(data), FileName(n), error);
  engine::FileRead read = engine::ReadFile(data / FileName(n));
  if (!read) {
    if (error) *error = read.error;
    return std::nullopt;
  }
  return std::move(read.bytes);
}

}  // namespace triptych
