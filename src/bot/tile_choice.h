#pragma once
// The auto-player's choice of a tile, on face indices alone (the colour is not compared).

#include <cstddef>
#include <optional>
#include <vector>

namespace triptych {

class TileChoice {
 public:
  // `available`: the face index of each tile that may be taken, in board order; `tray`: the
  // face index of each tile in the tray, in tray order. The indices are ranked by how many
  // tiles of each lie in the tray, most first, ties in order of first appearance in the
  // tray; the choice is the first available tile of the best-ranked index any available
  // tile has. None when no available tile shares an index with the tray.
  static std::optional<std::size_t> Best(const std::vector<int>& available,
                                         const std::vector<int>& tray);
};

}  // namespace triptych
