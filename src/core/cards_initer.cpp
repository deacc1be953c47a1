// Face deal of a stage.

#include "core/cards_initer.h"

#include <algorithm>

#include "core/core_random.h"
#include "core/level_context.h"
#include "core/level_services.h"
#include "platform/log.h"

namespace triptych {

// Gives tiles their faces and the matching pictures. Prepare copies the sprite set of the current
// style and shuffles the copy, leaving the source sets as they were; the first Give calls it if
// nobody has. Both deals end in Give, which writes face and picture together, while ReinitSprites
// replaces pictures only, so matches on the board survive a style change.
CardsIniter::CardsIniter(LevelServices* services, LevelContext* context)
    : services_(services), context_(context) {}

std::mt19937_64& CardsIniter::Random() const {
  return (context_ != nullptr ? *context_ : LevelContext::Current()).Random();
}

void CardsIniter::Prepare() {
  const int style = services_ != nullptr ? services_->TileStyle() : -1;
  switch (style) {
    case 0:
      working_ = classicSprites;
      break;
    case 1:
      working_ = landscapesSprites;
      break;
    case 2:
      working_ = animalsSprites;
      break;
    case 3:
      working_ = interiorsSprites;
      break;
    default:
      working_ = defaultSprites;
      break;
  }
  working_.Shuffle(Random());
  colorsSprites = &working_;
}

void CardsIniter::Give(Card* card, CardColor color, int index) {
  if (colorsSprites == nullptr) Prepare();
  card->PasteInfo({index, color, colorsSprites->GetSprite(color, index)});
}

void CardsIniter::Init(const std::vector<Card*>& cards, const std::vector<CardAmount>& usedCard) {
  if (cards.empty()) return;
  // At least one positive amount is required: the search for a usable colour below would otherwise
  // never end, and an empty list would have no entry to read.
  if (std::none_of(usedCard.begin(), usedCard.end(),
                   [](const CardAmount& a) { return a.amount > 0; })) {
    engine::log::Warning("stage has no colour with faces to deal; tiles keep their record faces");
    return;
  }
  std::vector<Card*> order = cards;
  auto generator = NewGenerator(Random());
  std::shuffle(order.begin(), order.end(), generator);
  const std::size_t n = usedCard.size();
  std::size_t e = 0;
  int k = 0;
  // Each group of three shuffled tiles shares one face, then the next face or colour follows. With
  // amounts 2 and 1 the groups get A0, A1, B0 and then A0 again, so a long stage reuses faces in
  // whole triples.
  for (std::size_t start = 0; start < order.size(); start += 3) {
    while (usedCard[e].amount <= 0) {
      e = (e + 1) % n;
      k = 0;
    }
    // A stage whose tile count is not a multiple of 3 gets its last short group dealt too.
    for (std::size_t t = start; t < std::min(start + 3, order.size()); ++t) {
      Give(order[t], usedCard[e].card, k);
    }
    if (k == usedCard[e].amount - 1) {
      e = (e + 1) % n;
      k = 0;
    } else {
      ++k;
    }
  }
}

void CardsIniter::Init(const std::vector<Card*>& cards) {
  for (Card* card : cards) {
    // A tile without a recorded colour or number is left as it is.
    if (card->cardColors.empty() || card->colorNumbers.empty()) continue;
    Give(card, card->cardColors[0], card->colorNumbers[0]);
  }
}

void CardsIniter::ReinitSprites(const std::vector<Card*>& cards) {
  Prepare();
  for (Card* card : cards)
    card->SetSprite(colorsSprites->GetSprite(card->FaceColor(), card->Index));
}

}  // namespace triptych
