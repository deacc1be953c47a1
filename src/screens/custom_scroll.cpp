// The level path's drag and fling.

#include "screens/custom_scroll.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "screens/level_scroll.h"

namespace triptych {

// Turns pointer events into scrolling of the level path. A press resets the state, drags add up in
// pending_, and Update passes the sum on once a frame and remembers it as lastPower. A quick, long
// enough release then starts Fling, which continues from lastPower until it runs out or the press
// count changes.
void CustomScroll::OnPointerDown(const engine::PointerEvent& e) {
  lastPower = 0;
  pending_ = 0;
  Scrolling = true;
  ++presses_;
  startTouchTime = time().realtimeSinceStartup();
  startPos = {e.x, e.y};
}

void CustomScroll::OnDrag(const engine::PointerEvent& e) {
  pending_ -= e.deltaY;  // canvas y grows downwards
}

void CustomScroll::Update() {
  if (!Scrolling || pending_ == 0) return;
  if (auto* scroll = levelScroll.get()) scroll->OnScroll(pending_, 1);
  lastPower = pending_;
  pending_ = 0;
}

void CustomScroll::OnPointerUp(const engine::PointerEvent& e) {
  // Must come before Scrolling is cleared, since Update does nothing without it.
  Update();  // the movement of the release's own frame
  Scrolling = false;
  const bool slow = time().realtimeSinceStartup() - startTouchTime > FLING_TIME;
  const bool near = engine::Vec2::Distance({e.x, e.y}, startPos) < FLING_DISTANCE;
  // Fling divides by lastPower, so 0 must not get through.
  if (slow || near || lastPower == 0) return;
  StartRoutine(Fling());
}

void CustomScroll::OnPointerClick(const engine::PointerEvent& e) {
  LevelScroll* scroll = levelScroll.get();
  if (scroll == nullptr) return;
  const engine::GameObject* content = scroll->content.get();
  const engine::Vec2 origin = content != nullptr ? content->transform().position() : engine::Vec2{};
  scroll->PressAt(engine::Vec2{e.x, e.y} - origin);
}

engine::Task<> CustomScroll::Fling() {
  flinging_ = true;
  const int press = presses_;
  const int fling = ++flings_;
  const float power = lastPower;
  const float start = std::fabs(power);
  const float step = start / static_cast<float>(FLING_FRAMES);
  const float sign = power > 0 ? 1.0f : -1.0f;
  // The amount falls by a 180th each frame: 180 frames, slowing down linearly.
  for (int frame = 0; frame < FLING_FRAMES; ++frame) {
    co_await engine::NextFrame();
    // The press count also catches a press that was released again between two frames. Only the
    // newest fling may clear the flag, as an older one could end while its successor runs.
    if (Scrolling || presses_ != press) {
      if (flings_ == fling) flinging_ = false;
      co_return;  // a new press holds the path
    }
    // With power 36 the step is 0.2: 36 on the first frame, 18 on frame 90 and 0.2 on the last.
    // The second argument falls from 1 to 1/180 for either direction.
    const float amount = start - step * static_cast<float>(frame);
    if (auto* scroll = levelScroll.get()) scroll->OnScroll(amount * sign, amount * sign / power);
  }
  lastPower = 0;
  flinging_ = false;
}

}  // namespace triptych
