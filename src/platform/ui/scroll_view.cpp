// ScrollView: drag, inertia and elastic ends.
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/mask.h"

namespace engine {

void ScrollView::Awake() {
  if (GetComponent<Mask>() == nullptr) gameObject().AddComponent<Mask>();
  Apply();
}

float ScrollView::viewportHeight() const { return std::abs(transform().size.y); }

float ScrollView::maxOffset() const {
  GameObject* c = content.get();
  if (c == nullptr) return 0;
  return std::max(0.f, std::abs(c->transform().size.y) - viewportHeight());
}

float ScrollView::verticalNormalizedPosition() const {
  float max = maxOffset();
  if (max <= 0) return 1;
  return 1 - offset_ / max;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  offset_ = (1 - Clamp01(position)) * maxOffset();
  velocity_ = 0;
  Apply();
}

// How far content pulled past an end actually moves: less and less the further it goes.
float ScrollView::RubberBand(float over) const {
  float view = std::max(1.f, viewportHeight());
  float sign = over < 0 ? -1.f : 1.f;
  return (1 - 1 / (std::abs(over) * 0.55f / view + 1)) * view * sign;
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = 0;
  dragStartOffset_ = offset_;
  dragTravel_ = 0;
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (!dragging_) return;
  // Finger up (negative dy) scrolls further down the content.
  dragTravel_ -= e.deltaY;
  frameTravel_ -= e.deltaY;
  float wanted = dragStartOffset_ + dragTravel_;
  float max = maxOffset();
  if (wanted < 0) {
    offset_ = RubberBand(wanted);
  } else if (wanted > max) {
    offset_ = max + RubberBand(wanted - max);
  } else {
    offset_ = wanted;
  }
  Apply();
}

void ScrollView::Update() {
  float dt = time().unscaledDeltaTime();
  if (dt <= 0) return;
  float max = maxOffset();
  if (dragging_) {
    // The speed the finger moved at, smoothed, is what the content glides on with.
    float speed = frameTravel_ / dt;
    velocity_ = inertia ? velocity_ + (speed - velocity_) * std::min(1.f, dt * 10) : 0;
    frameTravel_ = 0;
    return;
  }
  frameTravel_ = 0;
  float target = std::clamp(offset_, 0.f, max);
  if (offset_ != target) {
    // Critically damped spring back to the end that was overshot.
    float omega = 2 / std::max(0.0001f, elasticity);
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = offset_ - target;
    float temp = (springSpeed_ + omega * change) * dt;
    springSpeed_ = (springSpeed_ - omega * temp) * decay;
    offset_ = target + (change + temp) * decay;
    velocity_ = 0;
    if (std::abs(offset_ - target) < 0.5f) {
      offset_ = target;
      springSpeed_ = 0;
    }
  } else if (inertia && velocity_ != 0) {
    springSpeed_ = 0;
    offset_ += velocity_ * dt;
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_) < 1) velocity_ = 0;
    // Gliding past an end keeps a little of the speed as stretch, then springs back.
    if (offset_ < 0 || offset_ > max) velocity_ *= 0.5f;
  }
  Apply();
}

void ScrollView::Apply() {
  GameObject* c = content.get();
  if (c != nullptr) {
    Transform& ct = c->transform();
    Rect view = transform().LocalRect();
    float top = view.y + ct.pivot.y * std::abs(ct.size.y);
    ct.localPosition = Vec2{ct.localPosition.x, top - offset_};
  }
  float position = verticalNormalizedPosition();
  if (position != lastReported_) {
    lastReported_ = position;
    onValueChanged.Invoke(position);
  }
}

}  // namespace engine
