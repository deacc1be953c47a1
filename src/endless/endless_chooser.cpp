// Selection and combo of the endless board.

#include "endless/endless_chooser.h"

#include "endless/click_detecter.h"
#include "endless/endless_card.h"
#include "endless/main_controller.h"

namespace triptych {

void EndlessChooser::Choose(EndlessCard* card) {
  finished_.reset();
  if (card == nullptr) return;
  if (Add(card)) return;
  // Another number (or a full row): the selection breaks and this tile starts a new one.
  if (row_ != nullptr) row_->Reset();
  row_.reset();
  multiplier = 1;
  Add(card);
}

bool EndlessChooser::Add(EndlessCard* card) {
  if (row_ == nullptr) row_ = std::make_unique<EndlessRow>(card->index, controller, effecter, this);
  return row_->Add(card);
}

void EndlessChooser::RemoveCards() {
  finished_ = std::move(row_);
  AddCombo();
  if (controller == nullptr || !controller->GodMode()) ClickDetecter::SetUnclicked();
}

void EndlessChooser::AddCombo() {
  if (controller != nullptr) controller->IncreasePoints(multiplier * 3);
  if (multiplier <= 4) multiplier += 1;
}

void EndlessChooser::Reset() {
  finished_.reset();
  row_.reset();
}

}  // namespace triptych
