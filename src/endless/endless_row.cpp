// A selection of endless tiles.

#include "endless/endless_row.h"

#include "endless/endless_card.h"
#include "endless/endless_chooser.h"
#include "endless/endless_effect.h"
#include "endless/main_controller.h"
#include "platform/core/game_object.h"

namespace triptych {

// Collects up to three tiles of one number and removes them as a triple. Add lets the live tiles
// recheck their chosen state after an accepted pick, and a third pick runs Remove at once. Handles
// are stored, so a tile that is gone drops out of cards() while amount() still counts its entry.
std::vector<EndlessCard*> EndlessRow::cards() const {
  std::vector<EndlessCard*> live;
  for (const auto& h : cards_) {
    if (EndlessCard* c = h.get()) live.push_back(c);
  }
  return live;
}

bool EndlessRow::Add(EndlessCard* card) {
  if (card == nullptr || card->index != index || amount() > 2) return false;
  for (const auto& h : cards_) {
    if (h.get() == card) return false;
  }
  cards_.emplace_back(card);
  const std::vector<EndlessCard*> row = cards();
  for (EndlessCard* c : row) {
    if (!c->isDestroyed) c->CheckChosen(row);
  }
  if (amount() > 2) Remove();
  return true;
}

void EndlessRow::Remove() {
  // Taken before the chooser drops the row, because the effects, Destroy and Layout below all work
  // from this list.
  const std::vector<EndlessCard*> row = cards();
  // The chooser lets go of this row (it keeps it alive until the next choice).
  if (chooser != nullptr) chooser->RemoveCards();
  Reset();
  for (EndlessCard* c : row) {
    if (c->isDestroyed) continue;
    if (effecter != nullptr) effecter->CreateEffect(c->transform().position(), 0.2f);
    c->Destroy();
  }
  if (effecter != nullptr) effecter->PlayBubbleSound(0.2f);
  if (controller != nullptr) controller->Layout(row, 0.4f, 0.2f);
}

void EndlessRow::Reset() {
  for (EndlessCard* c : cards()) c->RemoveGlow();
}

}  // namespace triptych
