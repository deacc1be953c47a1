#pragma once
// The rules side of one level screen, wired together: its level context, clock, grid
// builder, tile placer, face dealer, level controller, tray and loader. The level screen
// (and the tests, and the bot) make one of these, plug in their services and drive it with
// taps and clock steps. While the board lives its context is the current one on its thread.
//
// Listener order is fixed by slots, not by who subscribes first: the rules take the tap
// event and the booster events in the Rules slot. A lesson that must see the tapped tile
// still on the board subscribes to CardBlackout::PressedOn in the Before slot; one that
// reacts after the tile moved, and every booster observer, uses the After slot.

#include <optional>

#include "core/cards_creator.h"
#include "core/cards_initer.h"
#include "core/game_manager.h"
#include "core/level_clock.h"
#include "core/level_context.h"
#include "core/level_services.h"
#include "core/loader.h"
#include "core/lower.h"
#include "core/map_creator.h"

namespace triptych {

class LevelBoard {
 public:
  struct Layout {
    // Horizontal scale of the board's root: the grid is mapScale wide.
    float mapScale = 5.4f;
    // Centre of the tray in the world.
    Vec3 trayPosition{2.7f, -2.3f, 0};
  };

  explicit LevelBoard(LevelServices& s) : LevelBoard(s, Layout{}) {}
  // Without a random source of its own, the board draws from the current context's.
  LevelBoard(LevelServices& services, Layout layout,
             std::optional<LevelContext::OwnRandom> random = std::nullopt);
  LevelBoard(const LevelBoard&) = delete;
  LevelBoard& operator=(const LevelBoard&) = delete;

  // A tap on a tile: press and release on the same spot.
  void Tap(Card* card);

  LevelContext context;

 private:
  LevelContext::Scope scope_;

 public:
  LevelServices& services;
  LevelClock clock;
  CardsIniter initer;
  MapCreator mapCreator;
  Lower lower;
  GameManager gameManager;
  CardsCreator creator;
  Loader loader;
};

}  // namespace triptych
