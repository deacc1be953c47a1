// Grid cell bookkeeping.

#include "core/cell.h"

#include <algorithm>

namespace triptych {

// A tile whose block reaches past the grid is assigned to the first cell once per missing
// cell, so every occurrence goes: a taken tile must not keep covering that cell.
void Cell::UnassignCard(Card* card) { std::erase(AssignedCards, card); }

bool Cell::Contains(const Card* card) const {
  return std::find(AssignedCards.begin(), AssignedCards.end(), card) != AssignedCards.end();
}

}  // namespace triptych
