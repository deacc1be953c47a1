#pragma once
// Lays out a folder of level files as a cloud folder any static web server can host:
// OUT/Data/base{n}.level and OUT/Version/version.json. The version of each file whose bytes
// changed against what OUT held goes up by one; a file new to OUT starts at the version the
// source's own Version/version.json gives it (1 without one), so publishing the shipped
// files unchanged offers players nothing.

#include <filesystem>
#include <string>
#include <vector>

namespace triptych {

class CloudPublisher {
 public:
  struct Report {
    int levels = 0;                     // level files published (base1 ... baseN)
    int changed = 0;                    // of those, new or different from what OUT held
    std::vector<std::string> problems;  // non-empty: nothing was written
    bool Ok() const { return problems.empty(); }
  };

  // `source` holds Data/base{n}.level, numbered from 1 without gaps, or the content's
  // Data/levels.pack (or is that Data folder itself). Every file must be a level the game would
  // play, or nothing is written. The version record is written last, after every changed level
  // file.
  static Report Publish(const std::filesystem::path& source, const std::filesystem::path& out);
};

}  // namespace triptych
