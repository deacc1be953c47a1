#pragma once
// A fresh folder under the system's temp folder, removed with everything in it afterwards.

#include <filesystem>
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
