#pragma once
// The first-start copy: the level files and the version record shipped in the content
// folder go into the data folder, a few files per frame so the wait bar can move. Every
// file is written through the atomic writer, so a kill at any moment leaves each level file
// whole (the old one or the new one).
//
// A level file already in the data folder is kept when it is the shipped one or a level the
// game can play (a download kept from before the settings were lost); only a missing or
// broken one is replaced. A version record already there is kept for the same reason, with
// the shipped version entered for each file the copy replaced.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "startup/version.h"

namespace engine {
class Folder;
}

namespace triptych {

class PackagedCopy {
 public:
  PackagedCopy(const engine::Folder& content, const engine::Folder& data);

  // Reads the shipped version record and makes the data folder's "Version" and "Data".
  // Without a readable record the shipped files are still copied (base1, base2, ... as long
  // as they exist), but the copy does not count as done.
  void Begin();
  // Copies files until `budget` of wall time has passed (at least one file); true while
  // files remain.
  bool Step(std::chrono::milliseconds budget);
  // Writes the version record. True when every file and the record are in place.
  bool Finish();

  int Count() const { return count_; }
  int Done() const { return next_ - 1; }
  float Progress() const { return count_ > 0 ? float(Done()) / float(count_) : 1.0f; }

 private:
  void CopyOne(int n);
  bool WriteVersion();

  const engine::Folder& content_;
  const engine::Folder& data_;
  std::optional<std::string> versionText_;
  Version shipped_;
  std::vector<int> replaced_;  // files of the data folder the copy wrote
  int count_ = 0;
  int next_ = 1;
  bool failed_ = false;
};

}  // namespace triptych
