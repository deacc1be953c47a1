#pragma once
// Contact sheets for looking at the art: every frame of a group in a labelled grid, and
// for face sets the same faces on tile bodies at play size, in colour and in grey.

#include "atlas_baker.h"

namespace triptych::art {

// Every frame scaled into cells of at most `cell` pixels, names underneath.
Image ContactSheet(const Group& group, const BakedGroup& baked, int cell);

// Faces as the player sees them: drawn on `tileBody` (may be empty) at `tileWidth` pixels,
// the face at 70 % of the tile. `grey` renders luminance only, to check shapes alone.
Image FaceSheet(const Group& group, const BakedGroup& baked, const Image& tileBody, int tileWidth,
                bool grey);

}  // namespace triptych::art
