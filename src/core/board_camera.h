#pragma once
// What the board rules ask of the camera that shows the board: the world point at the
// middle of the screen (where a reshuffle gathers the tiles) and moving the camera
// sideways (the board is centred under it). The level screen implements it; a board
// without a screen uses NoCamera (the world's origin, no camera to move).

#include "core/core_types.h"

namespace triptych {

class BoardCamera {
 public:
  virtual ~BoardCamera() = default;
  virtual Vec3 ScreenCentre() = 0;
  virtual void SetCameraX(float x) = 0;
};

class NoCamera : public BoardCamera {
 public:
  Vec3 ScreenCentre() override { return {}; }
  void SetCameraX(float) override {}
};

}  // namespace triptych
