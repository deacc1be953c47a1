#pragma once
// Reading a folder of level files for the level tools: base1.level, base2.level ..., loose
// or packed (core/level_files.h).

#include <string>
#include <vector>

#include "formats/level_records.h"

namespace triptych::app {

// `dir` holds Data/ or is the Data folder. Entry i is level i + 1; a file that does not
// decode is warned about (under `who`) and stays as an empty level, so numbers keep their
// places. At most `count` levels when count > 0.
std::vector<ExportInfo> ReadLevelFolder(const std::string& dir, int count, const std::string& who);

}  // namespace triptych::app
