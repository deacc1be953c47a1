#pragma once
// Small helpers shared by the art tests: temporary folders and file writing.

#include <filesystem>
#include <string>

namespace triptych::art::testing {

// A fresh, empty folder under the system temp folder, removed when the object goes.
class TempDir {
 public:
  explicit TempDir(const std::string& tag);
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, const std::string& text);

// An SVG of the given pixel size filled with one colour.
std::string SolidSvg(int width, int height, const std::string& color);

}  // namespace triptych::art::testing
