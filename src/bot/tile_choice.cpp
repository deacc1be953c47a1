// The best-tile ranking of the auto-player.

#include "bot/tile_choice.h"

#include <algorithm>
#include <utility>

namespace triptych {

// Counts the tray's faces, ranks them and looks each one up on the board until one is found. With
// tray 4, 7, 7, 4, 2 the order is 4, 7, 2; if the board offers 2, 7, face 4 is absent and 7
// matches, so position 1 is returned. An empty tray gives no choice.
std::optional<std::size_t> TileChoice::Best(const std::vector<int>& available,
                                            const std::vector<int>& tray) {
  // (index, count) in order of first appearance.
  std::vector<std::pair<int, int>> counts;
  for (int index : tray) {
    auto it = std::find_if(counts.begin(), counts.end(),
                           [index](const auto& c) { return c.first == index; });
    if (it == counts.end()) {
      counts.emplace_back(index, 1);
    } else {
      ++it->second;
    }
  }
  std::stable_sort(counts.begin(), counts.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [index, count] : counts) {
    auto it = std::find(available.begin(), available.end(), index);
    if (it != available.end()) return static_cast<std::size_t>(it - available.begin());
  }
  return std::nullopt;
}

}  // namespace triptych
