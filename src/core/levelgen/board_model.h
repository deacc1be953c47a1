#pragma once
// A compact model of one stage for the level tools (solver, bot runs, validator). It mirrors
// the board rules of the game: a tile covers the 2x2 cells from its position (cells past the
// grid edge fall back to cell (0, 0), a position outside the grid covers nothing), a tile is
// open when no tile of a higher drawing layer shares one of its cells, stack tiles sit 3
// drawing layers apart, and the tray holds `maxRow` slots with triples of one face removed.
// Keep it in step with the game's board, tile and tray classes.

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/level_records.h"

namespace triptych::levelgen {

// Every face set bakes this many faces per colour list; a face index must stay below it.
inline constexpr int kFaceSetSize = 8;
// The colours a face may use (COLORFUL .. PINK); NULL has no pictures.
inline constexpr int kFaceColours = 8;
// Largest stage the model handles (tiles, stacks counted).
inline constexpr int kMaxModelTiles = 256;

// A set of tiles of one stage, by tile number.
struct TileSet {
  std::array<std::uint64_t, 4> w{};
  void Set(int i) { w[i >> 6] |= std::uint64_t{1} << (i & 63); }
  void Reset(int i) { w[i >> 6] &= ~(std::uint64_t{1} << (i & 63)); }
  bool Test(int i) const { return (w[i >> 6] >> (i & 63)) & 1U; }
  // True when every tile of this set is also in `other`.
  bool SubsetOf(const TileSet& other) const {
    return ((w[0] & ~other.w[0]) | (w[1] & ~other.w[1]) | (w[2] & ~other.w[2]) |
            (w[3] & ~other.w[3])) == 0;
  }
  int Count() const {
    return std::popcount(w[0]) + std::popcount(w[1]) + std::popcount(w[2]) + std::popcount(w[3]);
  }
  friend bool operator==(const TileSet&, const TileSet&) = default;
};

struct TileSetHash {
  std::size_t operator()(const TileSet& s) const {
    std::uint64_t h = s.w[0] * 0x9E3779B97F4A7C15ULL;
    h ^= (s.w[1] + 0x632BE59BD9B4E019ULL) * 0xBF58476D1CE4E5B9ULL;
    h ^= (s.w[2] + (h >> 29)) * 0x94D049BB133111EBULL;
    h ^= (s.w[3] + (h >> 31)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
};

// A tile's face: colour and index within the colour.
struct FaceValue {
  CardColor color = CardColor::COLORFUL;
  int index = 0;
  friend bool operator==(const FaceValue&, const FaceValue&) = default;
};

// One tile of the stage, in the order the board lists them: for each record the upper
// tiles of its stack (height 1 .. count-1), then the record's own tile (height 0).
struct ModelTile {
  int record = 0;  // index of its CardInfo
  int height = 0;  // 0: the record's own tile
  int x = 0;
  int y = 0;
  int layer = 0;  // drawing layer
};

// The geometry of a stage: tiles, who covers whom, the tray capacity.
struct BoardLayout {
  int width = 0;
  int height = 0;
  int capacity = 0;
  std::vector<ModelTile> tiles;
  std::vector<TileSet> coveredBy;  // the tiles lying over tile i
  std::vector<TileSet> covers;     // the tiles tile i lies over

  int Size() const { return static_cast<int>(tiles.size()); }
  bool OpenAfter(int tile, const TileSet& removed) const {
    return coveredBy[tile].SubsetOf(removed);
  }
  // Grid positions in first-appearance order with the tiles on each.
  std::vector<std::vector<int>> TilesByPosition() const;
};

// Builds the layout of a stage. False (and a reason) when it has more tiles than the model
// handles or is larger than the game's loader builds.
bool BuildLayout(const FullInfo& stage, BoardLayout& out, std::string* error = nullptr);

// Number of tiles of a stage, stacks counted.
int TileCount(const FullInfo& stage);

// The faces a fixed-face stage gives its tiles (tiles of an empty-list stack get NULL).
std::vector<FaceValue> FixedFaces(const FullInfo& stage, const BoardLayout& layout);

// A stage ready to play: layout plus a dense face number per tile.
struct BoardModel {
  const BoardLayout* layout = nullptr;
  std::vector<int> face;          // dense face id per tile
  std::vector<FaceValue> faceOf;  // face id -> face value
  int FaceCount() const { return static_cast<int>(faceOf.size()); }
};

BoardModel MakeModel(const BoardLayout& layout, const std::vector<FaceValue>& faces);

}  // namespace triptych::levelgen
