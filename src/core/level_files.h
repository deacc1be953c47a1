#pragma once
// The level files of a folder: base1.level, base2.level, ... either packed in one file
// pack, "Data/levels.pack" (how the content ships them, in level order), or loose as
// "Data/base{n}.level" (the player's data folder, a cloud folder, a level designer's
// folder). A folder with a pack is read from the pack.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace triptych {

class LevelFiles {
 public:
  static constexpr const char* kPackName = "levels.pack";

  struct File {
    std::vector<std::uint8_t> bytes;
    std::string error;  // why the file is not there (missing, unreadable); empty when it is
  };
  struct Set {
    std::filesystem::path data;  // the Data folder read
    bool packed = false;
    std::vector<File> files;          // level n at n - 1
    std::vector<std::string> errors;  // problems of the whole set (a broken pack, no files)
  };

  // "base{n}.level".
  static std::string FileName(int n);
  // `dir`/Data when that is a folder, else `dir` itself (a trailing '/' dropped).
  static std::filesystem::path DataOf(const std::filesystem::path& dir);
  static std::filesystem::path PackOf(const std::filesystem::path& data) {
    return data / kPackName;
  }

  // Every level file of the Data folder `data`: the pack's files in order, or the loose
  // files numbered 1 up to the number of loose level files there (a gap is a missing file).
  static Set ReadAll(const std::filesystem::path& data);
  // Level file `n` of the Data folder `data`, or nothing with the reason in *error.
  static std::optional<std::vector<std::uint8_t>> ReadOne(const std::filesystem::path& data, int n,
                                                          std::string* error);
};

}  // namespace triptych
