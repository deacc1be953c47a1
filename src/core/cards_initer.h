#pragma once
// The face dealer: picks the sprite set of the chosen tile style and decides which face
// each tile of a stage shows, at random from a colour list or as the level file fixes it.

#include <vector>

#include "core/card.h"
#include "core/colors_nums.h"

namespace triptych {

class LevelContext;
class LevelServices;

class CardsIniter {
 public:
  // Without a context the dealer draws from the current one's random source.
  explicit CardsIniter(LevelServices* services = nullptr, LevelContext* context = nullptr);

  void Prepare();
  // Random deal: every face of the colour list on three tiles, tiles in random order.
  void Init(const std::vector<Card*>& cards, const std::vector<CardAmount>& usedCard);
  // Fixed deal: each tile shows the face its record gives.
  void Init(const std::vector<Card*>& cards);
  // The style changed: same faces, pictures from the new set.
  void ReinitSprites(const std::vector<Card*>& cards);

  const ColorsNums* colorsSprites = nullptr;
  ColorsNums defaultSprites, animalsSprites, classicSprites, landscapesSprites, interiorsSprites;

 private:
  void Give(Card* card, CardColor color, int index);
  std::mt19937_64& Random() const;
  LevelServices* services_;
  LevelContext* context_;
  ColorsNums working_;
};

}  // namespace triptych
