#pragma once
// The authored definition of one picture (what it pays, which tile faces it unlocks, its
// place in its row) together with its live painting progress.

#include <optional>
#include <string>
#include <vector>

#include "formats/picture_records.h"

namespace triptych {

struct PictureTemplate;

class PictureScriptable {
 public:
  int coinsReward = 0;
  int releaseReward = 0;
  int returnReward = 0;
  int refreshReward = 0;
  PictureCategory category = PictureCategory::ANIMALS;
  int index = 0;
  PictureTemplate* PaintPrefab = nullptr;
  int MaxPoints = 0;
  std::vector<std::string> customSprites;  // face sprites: "faces_animals/GREEN_0"
  std::optional<PaintingInfo> actualInfo;  // live, never saved with the definition

  // Painted parts: from actualInfo, else the template's progress, else 0.
  int FilledPoints() const;
  bool Complited() const { return FilledPoints() >= MaxPoints; }
  const std::vector<int>& ActualInfo() const;
  const std::vector<std::string>& getSprites() const { return customSprites; }

  // "{CATEGORY}_{index}_claimed": the rewards were paid.
  std::string ClaimedKey() const;
  bool Claimed() const;
  void SetClaimed(bool value) const;

  void SetActual(const PaintingInfo& info) { actualInfo = info; }
};

// Member name of a category as keys and file names spell it ("ANIMALS").
const char* CategoryName(PictureCategory category);

}  // namespace triptych
