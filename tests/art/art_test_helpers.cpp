// Helpers of the art tests.
#include "art_test_helpers.h"

#include <fstream>
#include <random>

namespace triptych::art::testing {

TempDir::TempDir(const std::string& tag) {
  std::random_device rd;
  // The random number keeps test runs with the same tag out of each other's folders.
  path_ =
      std::filesystem::temp_directory_path() / ("triptych_art_" + tag + "_" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form reports a failed removal without throwing, which a destructor must not do.
  std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps line ends as given, and the temporary stream closes with this statement, so
  // the file is complete on return.
  std::ofstream(path, std::ios::binary) << text;
}

std::string SolidSvg(int width, int height, const std::string& color) {
  const std::string w = std::to_string(width), h = std::to_string(height);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
         "\"><rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + color + "\"/></svg>";
}

}  // namespace triptych::art::testing
