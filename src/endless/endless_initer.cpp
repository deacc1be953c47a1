// Number deal of the endless board.

#include "endless/endless_initer.h"

#include <algorithm>

#include "core/core_random.h"

namespace triptych {

// The face list must be filled first: with no sprites the upper bound is 0 and no number is in
// play.
void EndlessIniter::Init(int value) { maxValue = std::clamp(value, 0, SpriteCount()); }

void EndlessIniter::IncreaseMaxValue(int val) {
  maxValue = std::clamp(maxValue + val, 0, SpriteCount());
}

EndlessFace EndlessIniter::GetRandom() const {
  // Nothing in play gives number 0, and the empty list is checked before front() is read.
  if (maxValue <= 0) return {0, sprites.empty() ? std::string() : sprites.front()};
  const int n = static_cast<int>(RandomIndex(static_cast<std::size_t>(maxValue)));
  return {n, sprites[static_cast<std::size_t>(n)]};
}

EndlessFace EndlessIniter::GetСertain(int index) const {
  if (sprites.empty()) return {index, std::string()};
  // Only the picture is clamped, the number is returned as given: with 8 faces, index 10 gives
  // number 10 with face 7.
  const int face = std::clamp(index, 0, SpriteCount() - 1);
  return {index, sprites[static_cast<std::size_t>(face)]};
}

}  // namespace triptych
