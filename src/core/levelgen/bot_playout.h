#pragma once
// Headless playouts of a stage with the auto-player's two move policies, on the stage
// model and a virtual clock: a move every 0.3 s, triples leaving the tray tile by tile
// over 0.82 s as in play, so the tray the policy looks at is the one a player would see.

#include <cstdint>

#include "core/levelgen/board_model.h"
#include "core/levelgen/rng.h"

namespace triptych::levelgen {

enum class MovePolicy {
  BestTile,  // with tiles in the tray: the open tile whose face index is most common there
  Random,    // always a uniformly chosen open tile
};

// Plays one stage to the end; true when it is cleared.
bool PlayStage(const BoardModel& model, MovePolicy policy, Rng& rng);

}  // namespace triptych::levelgen
