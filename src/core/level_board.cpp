// Wiring of the level screen's rules objects.

#include "core/level_board.h"

namespace triptych {

namespace {
// Builds the rules objects of one level in member order and turns a tap on a tile into pointer
// events. The context is made and put in scope before the others, so anything they read from the
// current context is this board's own. The tray comes before the controller and the creator it
// works with, so the constructor body hands it their addresses once they exist.
LevelContext MakeContext(const std::optional<LevelContext::OwnRandom>& random) {
  // This runs before the board's scope opens, so the default constructor shares the random source
  // of the context that was current until now.
  if (random) return LevelContext(*random);
  return LevelContext();
}
}  // namespace

LevelBoard::LevelBoard(LevelServices& s, Layout layout,
                       std::optional<LevelContext::OwnRandom> random)
    : context(MakeContext(random)),
      scope_(context),
      services(s),
      initer(&s, &context),
      mapCreator(context, layout.mapScale),
      lower(context, &clock, &s, layout.trayPosition),
      gameManager(context, &clock, &s, &initer, &lower),
      creator(context, &clock, &s, &gameManager),
      loader(context, &s, &mapCreator, &creator, &gameManager) {
  context.UseSettings(&s);
  lower.creator = &creator;
  lower.gameManager = &gameManager;
  initer.defaultSprites = ColorsNums::FromGroup("faces_default", 8);
  initer.classicSprites = ColorsNums::FromGroup("faces_classic", 8);
  initer.landscapesSprites = ColorsNums::FromGroup("faces_landscapes", 8);
  initer.animalsSprites = ColorsNums::FromGroup("faces_animals", 8);
  initer.interiorsSprites = ColorsNums::FromGroup("faces_interiors", 8);
  initer.Prepare();
}

// A tile for which the creator has no blackout is ignored.
void LevelBoard::Tap(Card* card) {
  CardBlackout* touch = creator.BlackoutOf(card);
  if (touch == nullptr) return;
  touch->OnPointerDown({0, 0});
  touch->OnPointerUp({0, 0});
}

}  // namespace triptych
