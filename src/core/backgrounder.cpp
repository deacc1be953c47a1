// Background picture by level band.

#include "core/backgrounder.h"

#include <algorithm>

namespace triptych {

// Supplies the default picture names and maps a level to one entry of the list the object holds.
std::vector<std::string> Backgrounder::DefaultPictures() {
  std::vector<std::string> pictures;
  for (int i = 0; i < 5; ++i) pictures.push_back("backgrounds/band_" + std::to_string(i));
  return pictures;
}

const std::string& Backgrounder::Choose(int level) {
  // An empty list still gives 0 here, keeping the clamp's bounds valid; with five pictures level
  // 130 gives 5, clamped to 4.
  const int last = std::max(0, static_cast<int>(bgs.size()) - 1);
  currentIndex = std::clamp(level / LEVELS_PER_BAND, 0, last);
  background_ = bgs.empty() ? std::string{} : bgs[static_cast<std::size_t>(currentIndex)];
  return background_;
}

}  // namespace triptych
