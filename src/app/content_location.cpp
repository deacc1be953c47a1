// Finding the content folder from the binary's own location.
#include "app/content_location.h"

#include <filesystem>
#include <system_error>

#ifndef TRIPTYCH_DEFAULT_ASSETS
#define TRIPTYCH_DEFAULT_ASSETS "assets"
#endif
#ifndef TRIPTYCH_INSTALLED_ASSETS
#define TRIPTYCH_INSTALLED_ASSETS "../share/triptych/content"
#endif

namespace triptych::app {

namespace fs = std::filesystem;

namespace {

// A folder counts as content once the level versions are in it: the last thing the build
// bakes, and the first thing the start of the game reads.
bool LooksLikeContent(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "Version" / "version.json", ec);
}

}  // namespace

std::string ContentFolder(const std::string& requested) {
  if (!requested.empty()) return requested;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path installed = (self.parent_path() / TRIPTYCH_INSTALLED_ASSETS).lexically_normal();
    if (LooksLikeContent(installed)) return installed.string();
  }
  return TRIPTYCH_DEFAULT_ASSETS;
}

}  // namespace triptych::app
