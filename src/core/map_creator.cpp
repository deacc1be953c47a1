// Grid and side-buffer cells.

#include "core/map_creator.h"

#include "platform/log.h"

namespace triptych {

// Builds one stage's grid and hands out plain pointers to its cells, while grids_ keeps ownership.
// The pitch goes into the shared level context before the cells are placed from it. Cells come
// column by column, so cell (x, y) is at index x * height + y.
std::vector<Cell*> MapCreator::CreateMap(int width, int height) {
  context_.Width = width;
  // Dividing by width + 1 leaves one pitch spare: scale 8 and width 7 give pitch 1 and columns
  // centred from 0.5 to 6.5.
  const float s = mapScale_ / static_cast<float>(width + 1);
  context_.Scale = s;
  std::vector<std::unique_ptr<Cell>> grid;
  std::vector<Cell*> cells;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const float fx = static_cast<float>(x);
      const float fy = static_cast<float>(y);
      grid.push_back(
          std::make_unique<Cell>(Vec2i{x, y}, Vec3{s * fx + s / 2, s * fy + s / 2, s / 2}));
      cells.push_back(grid.back().get());
    }
  }
  grids_.push_back(std::move(grid));
  return cells;
}

void MapCreator::HandleDevKey(char key) const {
  if (!devKeysEnabled || cheats == nullptr) return;
  switch (key) {
    case 'Q':
    case 'q':
      cheats->AddHearts(3);
      break;
    case 'E':
    case 'e':
      cheats->SpendStars(500);
      break;
    case 'W':
    case 'w':
      cheats->AddCoins(1000);
      engine::log::Info("dev: 1000 coins added");
      break;
    case 'S':
    case 's':
      cheats->SpendCoins(800);
      break;
    default:
      break;
  }
}

}  // namespace triptych
