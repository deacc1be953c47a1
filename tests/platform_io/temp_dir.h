#pragma once
// A fresh folder under the system's temp folder, removed with everything in it afterwards.

#include <filesystem>
#include <functional>
#include <string>

namespace iotest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Writes `text` to `path` as is (for damaged or hand-made fixtures).
void WriteRaw(const std::filesystem::path& path, const std::string& text);

}  // namespace iotest

namespace iotest {

// How a child process of RunInChild is held back.
struct ChildLimits {
  // Files may not grow past this many bytes (0: no limit); writes beyond fail with EFBIG,
  // as on a full disk.
  long fileBytes = 0;
  // Run as an unprivileged user, so permission bits hold even when the tests run as root.
  bool unprivileged = false;
};

// Runs `body` in a forked child under `limits`; true when it returned true.
bool RunInChild(const ChildLimits& limits, const std::function<bool()>& body);

// Makes `path` (a folder or file) and everything under it read-only for everyone, and
// writable again when the guard goes.
class ReadOnlyGuard {
 public:
  explicit ReadOnlyGuard(std::filesystem::path path);
  ~ReadOnlyGuard();

 private:
  std::filesystem::path path_;
};

}  // namespace iotest
