// Camera fit of the level screen.

#include "core/map_scaler.h"

namespace triptych {

MapScaler::MapScaler(int screenWidth, int screenHeight)
    : lowerPosition{static_cast<float>(screenWidth / 2),
                    static_cast<float>(screenHeight + screenHeight / 4), 0},
      upperPosition{static_cast<float>(screenWidth / 2), -0.25f * static_cast<float>(screenHeight), 0} {}

void MapScaler::ScaleMap(engine::CameraView& camera, Vec3 leftConstraint, Vec3 lowerHandler) {
  float sx = 0;
  float sy = 0;
  camera.WorldToScreen(leftConstraint.x, leftConstraint.y, sx, sy);
  // A constraint right of the camera can never reach the edge; stop before the size does.
  while (sx > LEFT_MARGIN && camera.orthographicSize > SIZE_STEP * 2) {
    camera.orthographicSize -= SIZE_STEP;
    camera.WorldToScreen(leftConstraint.x, leftConstraint.y, sx, sy);
  }
  camera.WorldToScreen(lowerHandler.x, lowerHandler.y, sx, sy);
  const float fromBottom = (camera.height - sy) * 0.8f * 0.5f;
  bustersPosition = {camera.width / 2, camera.height - fromBottom, 0};
}

}  // namespace triptych
