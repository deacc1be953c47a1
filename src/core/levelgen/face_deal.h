#pragma once
// The faces a stage's tiles get when it is built, as the game deals them: colour lists are
// dealt three tiles a face over a random order of the tiles, fixed-face stages keep their
// records' faces and may be reshuffled.

#include <vector>

#include "core/levelgen/board_model.h"
#include "core/levelgen/rng.h"

namespace triptych::levelgen {

// The deal of a colour-list stage: faces (colour, 0 .. amount-1) of each entry in turn, each
// on three tiles of a random order; the list starts over when tiles remain.
std::vector<FaceValue> DealColourList(const std::vector<CardAmount>& colours, int tileCount,
                                      Rng& rng);

// The same faces on a uniformly random permutation of the tiles.
std::vector<FaceValue> Reshuffle(std::vector<FaceValue> faces, Rng& rng);

// One deal of the stage as a fresh start would make it (colour list, or fixed faces
// reshuffled with the stage's probability).
std::vector<FaceValue> DealStage(const FullInfo& stage, const BoardLayout& layout, Rng& rng);

}  // namespace triptych::levelgen
