#pragma once
// The touch surface of an endless tile: a press chooses the tile (with a tap sound and a
// buzz), and a held pointer sliding onto it chooses it too, so a triple can be drawn in
// one stroke.

#include "platform/core/component.h"
#include "platform/input/pointer_handler.h"

namespace triptych {

class EndlessCard;

class EndlessCardBlackout : public engine::Component, public engine::PointerHandler {
 public:
  EndlessCard* Card = nullptr;

  void OnPointerDown(const engine::PointerEvent&) override;
  void OnPointerEnter(const engine::PointerEvent&) override;
};

}  // namespace triptych
