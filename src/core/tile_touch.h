#pragma once
// The engine side of a tile's touch surface: pointer presses and releases on the tile's
// collider go to its CardBlackout, in canvas pixels.

#include "core/card_blackout.h"
#include "platform/core/component.h"
#include "platform/input/pointer_handler.h"

namespace triptych {

class TileTouch : public engine::Component, public engine::PointerHandler {
 public:
  explicit TileTouch(CardBlackout* touch) : touch_(touch) {}
  void OnPointerDown(const engine::PointerEvent& e) override { touch_->OnPointerDown({e.x, e.y}); }
  void OnPointerUp(const engine::PointerEvent& e) override { touch_->OnPointerUp({e.x, e.y}); }

 private:
  CardBlackout* touch_;
};

}  // namespace triptych
