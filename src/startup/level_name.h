#pragma once
// The file name of level file `num`: "base{num}.level", under DATA_FOLDER.

#include <string>

#include "startup/version.h"

namespace triptych {

struct LevelName {
  int num = 0;

  std::string Text() const { return "base" + std::to_string(num) + ".level"; }
  // "Data/base{num}.level", the same in the data folder, the content and the cloud.
  std::string Path() const { return std::string(DATA_FOLDER) + "/" + Text(); }
};

}  // namespace triptych
