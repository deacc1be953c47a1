#pragma once
// One grid cell of the board (or of the side buffer below it) and the tiles covering it.

#include <vector>

#include "core/core_types.h"

namespace triptych {

class Card;

class Cell {
 public:
  Cell(Vec2i position, Vec3 worldPosition) : Position(position), transformPosition(worldPosition) {}

  void AssignCard(Card* card) { AssignedCards.push_back(card); }
  void UnassignCard(Card* card);
  bool Contains(const Card* card) const;

  Vec2i Position;
  Vec3 transformPosition;
  std::vector<Card*> AssignedCards;
};

}  // namespace triptych
