#pragma once
// A group of equal tiles in the tray; three make it full, and a full group is on its way out.

#include <vector>

#include "core/card.h"

namespace triptych {

struct UniqCard {
  int index = 0;
  CardColor cardColor = CardColor::COLORFUL;
  std::vector<Card*> Cards;

  bool Matches(const Card& card) const {
    return card.Index == index && card.FaceColor() == cardColor;
  }
  bool Full() const { return Cards.size() >= 3; }
};

}  // namespace triptych
