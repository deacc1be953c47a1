#pragma once
// Builds the grid of cells for each stage and, once per level screen, the three side-buffer
// cells under the board that receive tiles released from the tray.

#include <memory>
#include <vector>

#include "core/cell.h"
#include "core/dev_cheats.h"
#include "core/level_context.h"

namespace triptych {

class MapCreator {
 public:
  // Nominal cell pitch; the tray and the side buffer use it whatever the stage.
  static constexpr float defaultScale = LevelContext::kDefaultCellScale;

  // `mapScale` is the horizontal scale of the board's root object.
  MapCreator(LevelContext& context, float mapScale) : context_(context), mapScale_(mapScale) {}

  std::vector<Cell*> CreateMap(int width, int height);
  // The current level context's side buffer (it lives as long as that context).
  static std::vector<Cell*> GetBuffer() { return LevelContext::Current().SideBuffer(); }

  // Development keys, only honoured when the game runs with --dev: Q adds 3 hearts, E
  // spends 500 stars, W adds 1000 coins, S spends 800 coins. Checked every frame.
  void HandleDevKey(char key) const;
  bool devKeysEnabled = false;
  DevCheats* cheats = nullptr;

  // Cell pitch and width of the current context's stage grid.
  static constexpr ContextValue<&LevelContext::Scale> Scale{};
  static constexpr ContextValue<&LevelContext::Width> Width{};

 private:
  LevelContext& context_;
  float mapScale_;
  // Every grid built on this screen; old grids stay until the screen goes so nothing that
  // still holds a cell of a cleared stage is left dangling.
  std::vector<std::vector<std::unique_ptr<Cell>>> grids_;
};

}  // namespace triptych
