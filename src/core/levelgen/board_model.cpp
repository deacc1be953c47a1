// The stage model of the level tools: tiles, cells and layers turned into cover sets.

#include "core/levelgen/board_model.h"

#include <algorithm>
#include <limits>

#include "core/loader.h"

namespace triptych::levelgen {

// Turns stage records into numbered tiles and, from the grid cells they share, into the sets that
// tell which tile lies over which. BuildLayout comes first: it turns down oversized stages before
// allocating for them, then fills the tiles and both cover sets. FixedFaces needs the stage that
// layout was built from, and MakeModel takes its faces in tile order, so one tile number serves
// layout, faces and model alike.
int TileCount(const FullInfo& stage) {
  // Counts come from files: summed wide, so a few huge ones cannot wrap round to a small total.
  long long n = 0;
  for (const CardInfo& c : stage.cards) n += std::max(1, c.count);
  return static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max()));
}

namespace {

// The cells a tile at (x, y) covers, as grid cell numbers (column by column).
std::vector<int> CellsOf(int x, int y, int width, int height) {
  auto inGrid = [&](int cx, int cy) { return cx >= 0 && cy >= 0 && cx < width && cy < height; };
  if (!inGrid(x, y)) return {};
  std::vector<int> cells;
  const int offsets[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& o : offsets) {
    const int cx = x + o[0];
    const int cy = y + o[1];
    // The list may repeat cell 0: on a 4 x 5 grid a tile at (3, 2) gives 17, 0, 0, 18, because
    // both cells with x = 4 are past the edge. BuildLayout therefore looks for the tile before
    // adding it to a cell's list.
    cells.push_back(inGrid(cx, cy) ? cx * height + cy : 0);
  }
  return cells;
}

}  // namespace

bool BuildLayout(const FullInfo& stage, BoardLayout& out, std::string* error) {
  out = BoardLayout{};
  out.width = stage.map.width;
  out.height = stage.map.height;
  out.capacity = stage.map.maxRow;
  // A TileSet has four 64-bit words, so tile numbers must stay below 256; checking here keeps the
  // later Set calls inside that array.
  if (TileCount(stage) > kMaxModelTiles) {
    if (error)
      *error = "stage has " + std::to_string(TileCount(stage)) + " tiles, more than " +
               std::to_string(kMaxModelTiles);
    return false;
  }
  // What the game's loader refuses to build is no stage to model either (and would ask for
  // any amount of memory here).
  long long lowest = stage.cards.empty() ? 0 : stage.cards.front().layer;
  // The range is kept in long long because the difference of two extreme int layers would overflow
  // an int.
  long long highest = lowest;
  for (const CardInfo& c : stage.cards) {
    lowest = std::min<long long>(lowest, c.layer);
    highest = std::max<long long>(highest, c.layer);
  }
  if (out.width > Loader::kMaxGridSide || out.height > Loader::kMaxGridSide ||
      out.capacity > Loader::kMaxTraySlots || highest - lowest > Loader::kMaxLayerSpread) {
    if (error)
      *error = "stage is larger than the game builds (" + std::to_string(out.width) + " x " +
               std::to_string(out.height) + " cells, " + std::to_string(out.capacity) +
               " tray slots, layers " + std::to_string(lowest) + " to " + std::to_string(highest) +
               ")";
    return false;
  }
  int maxLayer = -2;
  for (const CardInfo& c : stage.cards) maxLayer = std::max(maxLayer, c.layer);
  for (int r = 0; r < static_cast<int>(stage.cards.size()); ++r) {
    const CardInfo& c = stage.cards[r];
    // A smaller record layer is drawn higher: with maxLayer 2, layer 2 gets base 3 and layer 0
    // gets base 9. A stack of 3 on layer 0 then has its upper tiles at 12 and 15.
    const int base = (maxLayer - c.layer + 1) * 3;
    const int count = std::max(1, c.count);
    for (int n = 1; n < count; ++n) out.tiles.push_back({r, n, c.Xpos, c.Ypos, base + 3 * n});
    out.tiles.push_back({r, 0, c.Xpos, c.Ypos, base});
  }
  const int n = out.Size();
  out.coveredBy.assign(n, TileSet{});
  out.covers.assign(n, TileSet{});
  const int cellCount = std::max(0, out.width) * std::max(0, out.height);
  std::vector<std::vector<int>> onCell(cellCount);
  for (int i = 0; i < n; ++i) {
    for (int cell : CellsOf(out.tiles[i].x, out.tiles[i].y, out.width, out.height)) {
      auto& list = onCell[cell];
      if (std::find(list.begin(), list.end(), i) == list.end()) list.push_back(i);
    }
  }
  for (const auto& list : onCell) {
    for (int a : list) {
      for (int b : list) {
        // The test is strict, so tiles on equal drawing layers leave each other open: the upper
        // tile of a stack of 2 at base 6 sits on 9, level with a single tile at base 9.
        if (out.tiles[b].layer > out.tiles[a].layer) {
          out.coveredBy[a].Set(b);
          out.covers[b].Set(a);
        }
      }
    }
  }
  return true;
}

std::vector<std::vector<int>> BoardLayout::TilesByPosition() const {
  std::vector<std::pair<int, int>> keys;
  std::vector<std::vector<int>> groups;
  for (int i = 0; i < Size(); ++i) {
    const std::pair<int, int> key{tiles[i].x, tiles[i].y};
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) {
      keys.push_back(key);
      groups.emplace_back();
      groups.back().push_back(i);
    } else {
      groups[it - keys.begin()].push_back(i);
    }
  }
  return groups;
}

std::vector<FaceValue> FixedFaces(const FullInfo& stage, const BoardLayout& layout) {
  std::vector<FaceValue> faces;
  faces.reserve(layout.tiles.size());
  for (const ModelTile& t : layout.tiles) {
    const CardInfo& c = stage.cards[t.record];
    const auto h = static_cast<std::size_t>(t.height);
    FaceValue f{CardColor::NULL_, 0};
    if (h < c.cardColor.size()) f.color = c.cardColor[h];
    // An index counts only where the colour list reaches too. With 3 colours and 2 indices, the
    // tile at height 2 keeps its colour and gets index 0.
    if (h < c.colorNum.size() && h < c.cardColor.size()) f.index = c.colorNum[h];
    faces.push_back(f);
  }
  return faces;
}

BoardModel MakeModel(const BoardLayout& layout, const std::vector<FaceValue>& faces) {
  BoardModel m;
  // Only the address is stored, so the layout must outlive the model.
  m.layout = &layout;
  m.face.reserve(faces.size());
  for (const FaceValue& f : faces) {
    auto it = std::find(m.faceOf.begin(), m.faceOf.end(), f);
    if (it == m.faceOf.end()) {
      // FaceCount is read before faceOf grows, which makes the new id the position the face is
      // about to take: faces A, B, A become 0, 1, 0.
      m.face.push_back(m.FaceCount());
      m.faceOf.push_back(f);
    } else {
      m.face.push_back(static_cast<int>(it - m.faceOf.begin()));
    }
  }
  return m;
}

}  // namespace triptych::levelgen
