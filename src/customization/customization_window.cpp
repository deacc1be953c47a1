// Customization screen.

#include "customization/customization_window.h"

#include "core/game_manager.h"
#include "customization/custom_cell.h"
#include "customization/custom_controller.h"
#include "customization/custom_inside.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "services/metric.h"
#include "services/music.h"

namespace triptych {

// Switches between the list of styles and the detail view, and measures how long the screen is
// used. Open and OpenMain show the list and redraw its cells through Init, while OpenInside hides
// it and passes the cell and its counts to the detail view. Open stamps the start time from which
// Close and a focus loss report whole seconds.
void CustomizationWindow::Open() {
  gameObject().SetActive(true);
  if (auto* m = main.get()) m->SetActive(true);
  if (inside != nullptr) inside->gameObject().SetActive(false);
  isOpened = true;
  Init();
  openTime = time().realtimeSinceStartup();
}

void CustomizationWindow::Init() {
  for (CustomCell* cell : cells) cell->Init(this);
  CheckCellsButton();
}

// Covers all cells because a new choice changes two of them: the old one becomes tappable again
// and the new one stops being so.
void CustomizationWindow::CheckCellsButton() {
  for (CustomCell* cell : cells) cell->CheckButton();
}

void CustomizationWindow::OpenMain() {
  Music::Play("main_tap (2)");
  if (inside != nullptr) inside->gameObject().SetActive(false);
  if (auto* m = main.get()) m->SetActive(true);
  Init();
}

void CustomizationWindow::OpenInside(CustomCell* cell, int current, int max) {
  Music::Play("main_tap (2)");
  if (inside == nullptr) return;
  if (auto* m = main.get()) m->SetActive(false);
  inside->gameObject().SetActive(true);
  inside->Init(cell, current, max);
}

void CustomizationWindow::Close() {
  // A second Close would otherwise report the same visit twice.
  if (!isOpened) return;
  isOpened = false;
  gameObject().SetActive(false);
  Metric::customise_open(GameManager::Level(), int(time().realtimeSinceStartup() - openTime));
}

void CustomizationWindow::OnApplicationFocus(bool focused) {
  if (!isOpened) {
    if (!focused) CustomController::SaveInfo();
    return;
  }
  if (focused) {
    // The time before the focus loss was already reported, so counting restarts: 40 seconds before
    // and 15 after are sent as 40 and 15, without the time away.
    openTime = time().realtimeSinceStartup();
  } else {
    CustomController::SaveInfo();
    Metric::customise_open(GameManager::Level(), int(time().realtimeSinceStartup() - openTime));
  }
}

}  // namespace triptych
