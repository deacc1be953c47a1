#pragma once
// The first-start copy: the level files and the version record shipped in the content
// folder go into the data folder, a few files per frame so the wait bar can move. The
// content ships the level files in one pack, "Data/levels.pack", unpacked from the front
// file by file as the copy goes (a content folder without a pack is copied from its loose
// "Data/base{n}.level" files). Every file is written through the atomic writer, so a kill
// at any moment leaves each level file whole (the old one or the new one). A pack that is
// missing, cut short or damaged ends the copy at the first file it cannot give whole: the
// files before it are in place, nothing else in the data folder is touched, and the copy
// does not count as done.
//
// A level file already in the data folder is kept when it is the shipped one or a level the
// game can play (a download kept from before the settings were lost); only a missing or
// broken one is replaced. A version record already there is kept for the same reason, with
// the shipped version entered for each file the copy replaced.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "startup/version.h"

namespace engine {
class Folder;
class PackReader;
}  // namespace engine

namespace triptych {

class PackagedCopy {
 public:
  PackagedCopy(const engine::Folder& content, const engine::Folder& data);
  ~PackagedCopy();
  PackagedCopy(const PackagedCopy&) = delete;
  PackagedCopy& operator=(const PackagedCopy&) = delete;

  // Reads the shipped version record and makes the data folder's "Version" and "Data".
  // Without a readable record the shipped files are still copied (every file of the pack,
  // or base1, base2, ... as long as they exist), but the copy does not count as done.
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
  std::optional<std::vector<std::uint8_t>> Shipped(int n);
  bool WriteVersion();

  const engine::Folder& content_;
  const engine::Folder& data_;
  std::unique_ptr<engine::PackReader> pack_;  // the shipped pack, when the content has one
  std::optional<std::string> versionText_;
  Version shipped_;
  std::vector<int> replaced_;  // files of the data folder the copy wrote
  int count_ = 0;
  int next_ = 1;
  bool failed_ = false;
};

}  // namespace triptych
