#pragma once
// A picture of one dealt stage as SVG text, for the docs and for looking at generated
// boards without the game: tiles drawn from the deepest layer up, stacks fanned out in their
// direction, covered tiles shaded, each face as its colour with its index, the tray below.

#include <string>
#include <vector>

#include "core/levelgen/board_model.h"

namespace triptych::levelgen {

std::string BoardPreviewSvg(const FullInfo& stage, const BoardLayout& layout,
                            const std::vector<FaceValue>& faces, const std::string& title);

}  // namespace triptych::levelgen
