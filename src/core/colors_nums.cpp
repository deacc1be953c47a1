// Face picture lists of a tile style.

#include "core/colors_nums.h"

#include <algorithm>

#include "core/core_random.h"

namespace triptych {

namespace {
// Builds and serves the picture names of one tile style, one list per colour. FromGroup fills the
// lists, Shuffle reorders them in place and GetSprite reads one entry; all three reach the members
// through List. The array below fixes the order in which FromGroup and Shuffle walk the colours,
// and for Shuffle that order decides which random numbers each list gets.
constexpr std::array<CardColor, 8> kColors{
    CardColor::COLORFUL, CardColor::GREEN,  CardColor::PURPLE, CardColor::BLUE,
    CardColor::ORANGE,   CardColor::YELLOW, CardColor::RED,    CardColor::PINK};
}

const char* ColorsNums::ColorName(CardColor color) {
  switch (color) {
    case CardColor::COLORFUL:
      return "COLORFUL";
    case CardColor::GREEN:
      return "GREEN";
    case CardColor::PURPLE:
      return "PURPLE";
    case CardColor::BLUE:
      return "BLUE";
    case CardColor::ORANGE:
      return "ORANGE";
    case CardColor::YELLOW:
      return "YELLOW";
    case CardColor::RED:
      return "RED";
    case CardColor::PINK:
      return "PINK";
    default:
      return "NULL";
  }
}

// With group "a" and perColor 2, green receives "a/GREEN_0" and "a/GREEN_1". A perColor of 0 or
// less leaves the lists empty.
ColorsNums ColorsNums::FromGroup(const std::string& group, int perColor) {
  ColorsNums set;
  for (CardColor c : kColors) {
    auto& list = set.List(c);
    for (int i = 0; i < perColor; ++i) {
      list.push_back(group + "/" + ColorName(c) + "_" + std::to_string(i));
    }
  }
  return set;
}

std::vector<std::string>& ColorsNums::List(CardColor color) {
  switch (color) {
    case CardColor::GREEN:
      return Green;
    case CardColor::PURPLE:
      return Purple;
    case CardColor::BLUE:
      return Blue;
    case CardColor::ORANGE:
      return Orange;
    case CardColor::YELLOW:
      return Yellow;
    case CardColor::RED:
      return Red;
    case CardColor::PINK:
      return Pink;
    // COLORFUL lands here, and so does any value outside the enum's colours, so callers that must
    // tell them apart check first.
    default:
      return Colorful;
  }
}

void ColorsNums::Shuffle(std::mt19937_64& random) {
  // One generator serves all the lists, so a shuffle costs the source a single draw.
  auto generator = NewGenerator(random);
  for (CardColor c : kColors) {
    auto& list = List(c);
    std::shuffle(list.begin(), list.end(), generator);
  }
}

std::string ColorsNums::GetSprite(CardColor color, int index) const {
  const auto value = static_cast<int>(color);
  // Without this range check List would answer an unknown colour with the Colorful pictures.
  if (value < 0 || value > 7 || index < 0) return {};
  const auto& list = const_cast<ColorsNums*>(this)->List(color);
  return static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                       : std::string{};
}

}  // namespace triptych
