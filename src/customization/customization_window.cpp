// Customization screen.

#include "customization/customization_window.h"

#include "core/game_manager.h"
#include "customization/custom_cell.h"
#include "customization/custom_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "services/metric.h"

namespace triptych {

void CustomizationWindow::Open() {
  gameObject().SetActive(true);
  isOpened = true;
  Init();
  openTime = time().realtimeSinceStartup();
}

void CustomizationWindow::Init() {
  for (CustomCell* cell : cells) cell->Init(this);
  CheckCellsButton();
}

void CustomizationWindow::CheckCellsButton() {
  for (CustomCell* cell : cells) cell->CheckButton();
}

void CustomizationWindow::Close() {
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
    openTime = time().realtimeSinceStartup();
  } else {
    CustomController::SaveInfo();
    Metric::customise_open(GameManager::Level(), int(time().realtimeSinceStartup() - openTime));
  }
}

}  // namespace triptych
