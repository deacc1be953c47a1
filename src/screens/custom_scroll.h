#pragma once
// The drag input of the level path: a finger or the mouse drags the path, and a quick
// flick lets it run on for 180 frames, slowing down, until a new press stops it. Drag
// movement is gathered over a frame and applied once per frame, so the path moves the
// same under a mouse (many events a frame) and a touch screen (fewer).

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/task.h"
#include "platform/input/pointer_handler.h"

namespace triptych {

class LevelScroll;

class CustomScroll : public engine::Component, public engine::PointerHandler {
 public:
  static constexpr double FLING_TIME = 0.3;     // seconds: a slower release does not fling
  static constexpr float FLING_DISTANCE = 100;  // a release nearer its press does not fling
  static constexpr int FLING_FRAMES = 180;

  engine::Handle<LevelScroll> levelScroll;
  float lastPower = 0;  // the last frame's drag along y (positive upwards)
  bool Scrolling = false;
  double startTouchTime = 0;
  engine::Vec2 startPos;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnPointerClick(const engine::PointerEvent& e) override;
  bool WantsDrag() const override { return true; }
  void Update() override;

  bool flinging() const { return flinging_; }

 private:
  engine::Task<> Fling();
  float pending_ = 0;  // drag gathered this frame
  int presses_ = 0;
  int flings_ = 0;
  bool flinging_ = false;
};

}  // namespace triptych
