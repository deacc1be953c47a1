#pragma once
// Picks the level screen's background picture by level band: levels 1-24 the first
// picture, 25-49 the second, and so on, the last picture for every later band.

#include <string>
#include <vector>

namespace triptych {

class Backgrounder {
 public:
  static constexpr int LEVELS_PER_BAND = 25;

  // The shipped pictures "backgrounds/band_0" .. "backgrounds/band_4".
  static std::vector<std::string> DefaultPictures();

  explicit Backgrounder(std::vector<std::string> pictures = DefaultPictures())
      : bgs(std::move(pictures)) {}

  // When the level screen is created: choose the picture for `level`.
  const std::string& Choose(int level);
  const std::string& background() const { return background_; }

  std::vector<std::string> bgs;
  int currentIndex = 0;

 private:
  std::string background_;
};

}  // namespace triptych
