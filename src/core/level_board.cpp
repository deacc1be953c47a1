// Wiring of the level screen's rules objects.

#include "core/level_board.h"

namespace triptych {

LevelBoard::LevelBoard(LevelServices& s, Layout layout)
    : services(s),
      initer(&s),
      mapCreator(layout.mapScale),
      lower(&clock, &s, layout.trayPosition),
      gameManager(&clock, &s, &initer, &lower),
      creator(&clock, &s, &gameManager),
      loader(&s, &mapCreator, &creator, &gameManager) {
  lower.creator = &creator;
  lower.gameManager = &gameManager;
  initer.defaultSprites = ColorsNums::FromGroup("faces_default", 8);
  initer.classicSprites = ColorsNums::FromGroup("faces_classic", 8);
  initer.landscapesSprites = ColorsNums::FromGroup("faces_landscapes", 8);
  initer.animalsSprites = ColorsNums::FromGroup("faces_animals", 8);
  initer.interiorsSprites = ColorsNums::FromGroup("faces_interiors", 8);
  initer.Prepare();
}

void LevelBoard::Tap(Card* card) {
  CardBlackout* touch = creator.BlackoutOf(card);
  if (touch == nullptr) return;
  touch->OnPointerDown({0, 0});
  touch->OnPointerUp({0, 0});
}

}  // namespace triptych
