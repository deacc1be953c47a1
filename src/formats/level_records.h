#pragma once
// The level file records: a level holds variants (FinalInfo), a variant holds stages
// (FullInfo), a stage holds tile records (CardInfo). Plain values, names as stored.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace triptych {

// Tile colours, stored as 32-bit integers. NULL_ is the colour of a stack tile whose colour
// list is empty (a plain NULL would clash with the C macro).
enum class CardColor : std::int32_t {
  COLORFUL = 0,
  GREEN = 1,
  PURPLE = 2,
  BLUE = 3,
  ORANGE = 4,
  YELLOW = 5,
  RED = 6,
  PINK = 7,
  NULL_ = 8,
};

// A single tile (SIMPLE) or the direction in which the deeper tiles of a stack show.
enum class Type : std::int32_t {
  SIMPLE = 0,
  BOT = 1,
  TOP = 2,
  RIGHT = 3,
  LEFT = 4,
};

// Grid size and tray capacity of one stage.
struct MapInfo {
  std::int32_t maxRow = 0;  // tray slots
  std::int32_t height = 0;  // grid rows
  std::int32_t width = 0;   // grid columns
  friend bool operator==(const MapInfo&, const MapInfo&) = default;
};

// One entry of a stage's colour list: how many distinct faces of a colour it uses.
struct CardAmount {
  CardColor card = CardColor::COLORFUL;
  std::int32_t amount = 0;
  friend bool operator==(const CardAmount&, const CardAmount&) = default;
};

// One tile record: a single tile or a stack of `count` tiles at (Xpos, Ypos).
struct CardInfo {
  std::int32_t index = 0;
  std::int32_t parentIndex = 0;
  Type type = Type::SIMPLE;
  std::int32_t layer = 0;  // 0 is the top-most
  std::int32_t count = 0;  // 0 or 1: a single tile
  std::int32_t Xpos = 0;
  std::int32_t Ypos = 0;
  std::vector<CardColor> cardColor;    // face colour of the n-th tile from the bottom
  std::vector<std::int32_t> colorNum;  // face index within that colour
  friend bool operator==(const CardInfo&, const CardInfo&) = default;
};

// One stage: one board of tiles to clear.
struct FullInfo {
  std::int32_t cardsType = 0;  // 0: faces dealt from cardColors; 2: faces from the cards
  std::vector<CardInfo> cards;
  MapInfo map;
  std::int32_t uniqCount = 0;
  std::vector<CardAmount> cardColors;
  std::int32_t shuffleProbability = 0;  // percent, for cardsType 2
  std::int32_t lowerProbability = 0;
  std::int32_t step = 0;
  friend bool operator==(const FullInfo&, const FullInfo&) = default;
};

// One variant: its stages in play order, and for how many failed attempts the next one
// is used.
struct FinalInfo {
  std::vector<FullInfo> finalInfo;
  std::int32_t attempts = 0;
  friend bool operator==(const FinalInfo&, const FinalInfo&) = default;
};

// The root of a level file. A null array in a file reads as empty, except `names`, which
// keeps the difference (a null string inside it reads as "").
struct ExportInfo {
  std::vector<FinalInfo> FinalInfos;
  std::optional<std::vector<std::string>> names;
  friend bool operator==(const ExportInfo&, const ExportInfo&) = default;
};

}  // namespace triptych
