#pragma once
// Shared pieces of the render tests: a scratch folder and a tiny sprite atlas in it.

#include <filesystem>
#include <string>

namespace engine::testing {

// A fresh empty folder under the system temp folder, removed by the destructor.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name);
  ~ScratchDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes sprites/<group>.png (64x32: left half red, right half blue) and its manifest with
// frames "red" and "blue" into assetsDir.
void WriteTestAtlas(const std::filesystem::path& assetsDir, const std::string& group);

}  // namespace engine::testing
