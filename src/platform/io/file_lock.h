#pragma once
// An advisory lock between processes on a small lock file (flock): held from construction
// to destruction. Two processes that both change one file take it first. Without a lock
// file (read-only folder) `held()` is false and the caller goes on unlocked.

#include <filesystem>

namespace engine {

class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& lockFile);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
