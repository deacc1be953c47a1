// Camera fit of the level screen.

#include "core/map_scaler.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/tween_runner.h"

namespace triptych {

// Frames the board with the camera and moves the booster bar and header between shown and hidden
// spots. The constructor fixes the hidden spots from the screen size: 1080 by 1920 gives lower y
// 2400 and upper y -480, both at x 540. ScaleMap works out where the bar is shown, so it has to
// run before ShowBusters, which copies that position when called.
MapScaler::MapScaler(int screenWidth, int screenHeight)
    : lowerPosition{static_cast<float>(screenWidth / 2),
                    static_cast<float>(screenHeight + screenHeight / 4), 0},
      upperPosition{static_cast<float>(screenWidth / 2), -0.25f * static_cast<float>(screenHeight),
                    0} {}

void MapScaler::ScaleMap(engine::CameraView& camera, Vec3 leftConstraint, Vec3 lowerHandler) {
  float sx = 0;
  float sy = 0;
  camera.WorldToScreen(leftConstraint.x, leftConstraint.y, sx, sy);
  // A constraint right of the camera can never reach the edge; stop before the size does.
  while (sx > LEFT_MARGIN && camera.orthographicSize > SIZE_STEP * 2) {
    // A smaller orthographic size pushes points away from the screen centre, so sx has to be
    // projected again after each step.
    camera.orthographicSize -= SIZE_STEP;
    camera.WorldToScreen(leftConstraint.x, leftConstraint.y, sx, sy);
  }
  camera.WorldToScreen(lowerHandler.x, lowerHandler.y, sx, sy);
  // The two factors make 0.4: with camera height 1000 and sy 800, the bar sits 80 above the
  // bottom, at y 920.
  const float fromBottom = (camera.height - sy) * 0.8f * 0.5f;
  bustersPosition = {camera.width / 2, camera.height - fromBottom, 0};
}

namespace {

// The interface moves take INTERFACE_LERP_TIME, which is 0: they land at once.
void MoveUi(engine::Transform& t, Vec3 to, engine::Ease ease) {
  // Landing at once skips the ease; the eases passed in matter only with a lerp time above 0.
  if (MapScaler::INTERFACE_LERP_TIME <= 0) {
    t.SetPosition({to.x, to.y});
    return;
  }
  t.gameObject()
      .scene()
      .engine()
      .tweens()
      .Move(t, {to.x, to.y}, MapScaler::INTERFACE_LERP_TIME)
      .SetEase(ease);
}

}  // namespace

void MapScaler::ShowBusters(engine::Transform& busterHandler, LevelClock& clock,
                            std::function<void()> showGlow) {
  engine::Transform* bar = &busterHandler;
  // The callbacks run later through a raw pointer, so both test this handle first in case the bar
  // has been destroyed meanwhile.
  auto guard = busterHandler.gameObject().handle();
  const Vec3 to = bustersPosition;
  clock.After(0, TimeKind::Real, [bar, guard, to, &clock, showGlow = std::move(showGlow)] {
    if (!guard) return;
    MoveUi(*bar, to, engine::Ease::OutBounce);
    clock.After(0.3, TimeKind::Real, [guard, showGlow] {
      if (guard && showGlow) showGlow();
    });
  });
}

void MapScaler::HideBusters(engine::Transform& busterHandler,
                            std::function<void()> hideReturnGlow) {
  MoveUi(busterHandler, lowerPosition, engine::Ease::InBounce);
  if (hideReturnGlow) hideReturnGlow();
}

void MapScaler::ShowHeader(engine::Transform& header, Vec3 headerConstr) {
  MoveUi(header, headerConstr, engine::Ease::OutBounce);
}

void MapScaler::HideHeader(engine::Transform& header) {
  MoveUi(header, upperPosition, engine::Ease::InBounce);
}

}  // namespace triptych
