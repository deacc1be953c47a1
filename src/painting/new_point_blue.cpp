// Part selection points.

#include "painting/new_point_blue.h"

#include "painting/paint_with_shapes.h"
#include "platform/core/game_object.h"

namespace triptych {

// Selects a tapped point: the static clicked event first takes down the marker of each enabled
// point, this one included, so its own marker must go up afterwards.
void NewPointBlue::CheckThis() {
  if (blocked) return;
  if (main != nullptr) main->CheckPoint(this);
  clicked.Invoke();
  SelectEvent.Invoke(this);
  if (auto* b = big.get()) b->SetActive(true);
}

void NewPointBlue::UncheckThis() {
  if (auto* b = big.get()) b->SetActive(false);
}

void NewPointBlue::OnEnable() {
  listening_ = clicked.Subscribe([this] { UncheckThis(); });
}

void NewPointBlue::OnDisable() { clicked.Unsubscribe(listening_); }

}  // namespace triptych
