#pragma once
// Puts the packaged level files into the player's data folder: the ones missing there are
// copied, and one that no longer reads as a level (cut short by a full disk, damaged, a
// folder or a pipe in its place) is replaced with a warning. A level file that reads well
// is never touched, so a downloaded newer level stays.

#include <filesystem>

namespace triptych {

class LevelFiles {
 public:
  struct Outcome {
    int copied = 0;    // missing in the data folder
    int replaced = 0;  // there, but not a readable level
    int failed = 0;    // could not be written (left for the next start)
  };

  // `contentFolder` and `dataFolder` each hold (or will hold) "Data/base{n}.level".
  static Outcome Provide(const std::filesystem::path& contentFolder,
                         const std::filesystem::path& dataFolder);
};

}  // namespace triptych
