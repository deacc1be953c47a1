#pragma once
// Builds the grid of cells for each stage and, once per level screen, the three side-buffer
// cells under the board that receive tiles released from the tray.

#include <memory>
#include <vector>

#include "core/cell.h"

namespace triptych {

class MapCreator {
 public:
  // Nominal cell pitch; the tray and the side buffer use it whatever the stage.
  static constexpr float defaultScale = 0.4898245930671692f;

  // `mapScale` is the horizontal scale of the board's root object.
  explicit MapCreator(float mapScale) : mapScale_(mapScale) {}
  ~MapCreator();

  std::vector<Cell*> CreateMap(int width, int height);
  static std::vector<Cell*> GetBuffer();
  // The level screen goes away: the side buffer goes with it.
  static void DropBuffer();

  // Development keys, only honoured when the game runs with --dev: Q adds 3 hearts, E
  // spends 500 stars, W adds 1000 coins, S spends 800 coins. Checked every frame.
  void HandleDevKey(char key) const;
  bool devKeysEnabled = false;

  static float Scale;
  static int Width;

 private:
  float mapScale_;
  // Every grid built on this screen; old grids stay until the screen goes so nothing that
  // still holds a cell of a cleared stage is left dangling.
  std::vector<std::vector<std::unique_ptr<Cell>>> grids_;
  static std::vector<std::unique_ptr<Cell>> lowerBuffer;
};

}  // namespace triptych
