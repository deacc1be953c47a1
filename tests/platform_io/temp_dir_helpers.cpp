// Temporary folders for the file-side tests.

#include <stdlib.h>

#include <fstream>
#include <system_error>

#include "temp_dir.h"

namespace iotest {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "triptych-io-XXXXXX").string();
  if (char* made = ::mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void WriteRaw(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace iotest
