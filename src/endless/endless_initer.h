#pragma once
// Deals the numbers of the endless tiles: how many numbers are in play (it grows with the
// waves, never past the face pictures there are) and the face picture of each number.

#include <string>
#include <vector>

namespace triptych {

struct EndlessFace {
  int index = 0;       // the number, 0-based
  std::string sprite;  // its face picture
};

class EndlessIniter {
 public:
  // Face pictures, one per number (scene data): their count caps the numbers in play.
  std::vector<std::string> sprites;
  int maxValue = 0;

  void Init(int value);
  void IncreaseMaxValue(int val);
  // A number in [0, maxValue) with its face.
  EndlessFace GetRandom() const;
  // The given number with its face (clamped to the faces there are).
  EndlessFace GetСertain(int index) const;
  EndlessFace GetCertain(int index) const { return GetСertain(index); }

 private:
  int SpriteCount() const { return static_cast<int>(sprites.size()); }
};

}  // namespace triptych
