#pragma once
// Plays a level with the game's own board, tile, tray and loader classes on their virtual
// clock, the auto-player's policies choosing the taps exactly as the in-game bot does (one
// tap every 0.3 s). Each attempt plays its own board (its own level context and random
// source), so attempts may run on several threads at once.

#include <cstdint>

#include "core/levelgen/bot_playout.h"
#include "core/levelgen/rng.h"
#include "formats/level_records.h"

namespace triptych::levelgen {

// One attempt at variant `variant` of `level` (level number `number`); true on the final win.
bool PlayLevelOnBoard(const ExportInfo& level, int number, int variant, MovePolicy policy,
                      Rng& rng);

// Share of `attempts` final wins.
double BoardWinRate(const ExportInfo& level, int number, int variant, MovePolicy policy,
                    int attempts, std::uint64_t seed);

}  // namespace triptych::levelgen
