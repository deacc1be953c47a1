#pragma once
// One tile style's face pictures: eight lists, one per colour; face (colour, i) shows
// picture i of its colour's list. The lists are shuffled each time a level screen prepares
// the set, so a face shows a different picture from one level start to the next.

#include <array>
#include <random>
#include <string>
#include <vector>

#include "formats/level_records.h"

namespace triptych {

class ColorsNums {
 public:
  ColorsNums() = default;
  // Pictures "<group>/<COLOR>_<i>" for i in 0 .. perColor - 1.
  static ColorsNums FromGroup(const std::string& group, int perColor);
  static const char* ColorName(CardColor color);

  void Shuffle(std::mt19937_64& random);
  // Empty for NULL_, any other value outside the eight colours, or an index past the list.
  std::string GetSprite(CardColor color, int index) const;
  std::vector<std::string>& List(CardColor color);

  std::vector<std::string> Colorful, Green, Purple, Blue, Orange, Yellow, Red, Pink;
};

}  // namespace triptych
