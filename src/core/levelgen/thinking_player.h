#pragma once
// A player model that plays the way a person does, for calibrating difficulty. It sees what
// a person sees: the faces of open tiles and of covered tiles whose edge shows (a cell of
// theirs not under any remaining tile), never the face of a hidden one. It completes triples
// from the tray first, does not bring a new face when the tray is nearly full, prefers taps
// that uncover tiles, and looks a few taps ahead over the tiles it can see. It waits for a
// triple to leave the tray before the next tap, as a careful player does.

#include <cstdint>

#include "core/levelgen/board_model.h"
#include "core/levelgen/rng.h"

namespace triptych::levelgen {

struct ThinkingOptions {
  int lookahead = 3;  // taps planned ahead (the first one included)
  // Spread of a person's judgement: a random amount up to this (in the model's units, about
  // ten a tray slot) is added to each first tap's value, so close calls go either way.
  double noise = 8;
};

// Plays one stage to the end; true when it is cleared.
bool PlayStageThinking(const BoardModel& model, Rng& rng, const ThinkingOptions& options = {});

// The tiles whose face a player can see with `removed` taken: open ones and covered ones
// with at least one cell not under a remaining tile. Stacked tiles below the top show only
// their edge, not their face.
TileSet VisibleTiles(const BoardLayout& layout, const TileSet& removed);

}  // namespace triptych::levelgen
