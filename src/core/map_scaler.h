#pragma once
// Fits the camera to the screen so the board reaches the screen's sides, and keeps the
// screen positions the booster bar and the level header move between.

#include <functional>

#include "core/core_types.h"
#include "core/level_clock.h"
#include "platform/render/camera_math.h"

namespace engine {
class Transform;
}

namespace triptych {

class MapScaler {
 public:
  static constexpr float INTERFACE_LERP_TIME = 0;
  // How close to the left screen edge the board's left constraint must come (pixels).
  static constexpr float LEFT_MARGIN = 50;
  static constexpr float SIZE_STEP = 0.1f;

  // When created: the off-screen spots below and above the screen. Screen positions here
  // are canvas pixels with y down, so "below" is past the bottom edge.
  MapScaler(int screenWidth, int screenHeight);

  // On start: lower the camera's orthographic size in steps of 0.1 until the world point
  // `leftConstraint` lies at most 50 pixels from the left edge; then place the booster bar
  // under the tray area (`lowerHandler`, world): at 0.4 of the tray's height above the
  // bottom edge.
  void ScaleMap(engine::CameraView& camera, Vec3 leftConstraint, Vec3 lowerHandler);

  // The booster bar comes in (next frame), then its three buttons glow 300 ms later.
  void ShowBusters(engine::Transform& busterHandler, LevelClock& clock,
                   std::function<void()> showGlow);
  // The bar leaves downwards; only the return button's glow goes out.
  void HideBusters(engine::Transform& busterHandler, std::function<void()> hideReturnGlow);
  // The level header moves to its shown spot, or up out of the screen.
  void ShowHeader(engine::Transform& header, Vec3 headerConstr);
  void HideHeader(engine::Transform& header);

  Vec3 bustersPosition;
  Vec3 lowerPosition;
  Vec3 upperPosition;
};

}  // namespace triptych
