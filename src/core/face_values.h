#pragma once
// Small values that carry a tile's face around: the face with its picture (for reshuffles),
// the face handed to one tile of a stack, and the placement record of a stack tile.

#include <string>

#include "core/core_types.h"
#include "formats/level_records.h"

namespace triptych {

// A face plus the picture it currently shows; equal when the faces are equal.
struct CardInfoBuffer {
  int index = 0;
  CardColor cardColor = CardColor::COLORFUL;
  std::string sprite;
  friend bool operator==(const CardInfoBuffer& a, const CardInfoBuffer& b) {
    return a.index == b.index && a.cardColor == b.cardColor;
  }
};

struct ColorNumber {
  CardColor cardColor = CardColor::COLORFUL;
  int cardNumber = 0;
};

struct PosTypeLayerI {
  Vec2i pos;
  Type type = Type::SIMPLE;
  int layer = 0;
  int i = 0;
};

// Unit vector in which the deeper tiles of a stack show.
inline Vec3 StackDirection(Type type) {
  switch (type) {
    case Type::BOT:
      return {0, -1, 0};
    case Type::TOP:
      return {0, 1, 0};
    case Type::RIGHT:
      return {1, 0, 0};
    case Type::LEFT:
      return {-1, 0, 0};
    default:
      return {0, 0, 0};
  }
}

}  // namespace triptych
