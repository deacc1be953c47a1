#pragma once
// How strong the players are: small stages of a level set are dealt many times, the solver
// says which deals are winnable, and each player tries every winnable deal once. A share of
// 1 means a player wins whatever can be won.

#include <cstdint>
#include <vector>

#include "formats/level_records.h"

namespace triptych::levelgen {

struct PlayerCheckOptions {
  int maxTiles = 36;  // stages up to this size are used
  int deals = 20;     // deals per stage
  std::uint64_t seed = 1;
  std::int64_t budget = 1'000'000;  // solver positions per deal
};

struct PlayerCheck {
  int stages = 0;
  int deals = 0;     // deals played
  int winnable = 0;  // of them winnable (the solver found a way)
  int thinking = 0;  // winnable deals the thinking player won
  int bestTile = 0;  // ... the best-tile policy won
  int random = 0;    // ... the random policy won
};

PlayerCheck CheckPlayers(const std::vector<ExportInfo>& levels, const PlayerCheckOptions& options);

}  // namespace triptych::levelgen
