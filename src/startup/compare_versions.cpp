// Comparing the local and the cloud level versions.
#include "startup/compare_versions.h"

namespace triptych {

std::vector<int> CompareVersions(const Version& current, const Version& loaded) {
  std::vector<int> needLoad;
  for (std::size_t i = 0; i < loaded.version.size(); ++i) {
    if (i >= current.version.size() || loaded.version[i] != current.version[i])
      needLoad.push_back(static_cast<int>(i) + 1);
  }
  return needLoad;
}

}  // namespace triptych
