#pragma once
// The two rewards of a picture category: the chest once half of its pictures are finished
// and the easel (one star) once all are. Each is claimed once per category, whichever
// icon (gallery tile or category view) claims it.

#include <string>

#include "formats/picture_records.h"

namespace triptych {

struct CategoryRewards {
  static int Finished(PictureCategory category);
  static int Total(PictureCategory category);
  static bool ChestEarned(PictureCategory category);      // finished >= total / 2
  static bool EaselEarned(PictureCategory category);      // finished >= total
  static std::string ChestKey(PictureCategory category);  // "RewardChest{NAME}"
  static std::string EaselKey(PictureCategory category);  // "EaselReward{NAME}"
  static bool ChestClaimed(PictureCategory category);
  static bool EaselClaimed(PictureCategory category);
  // Pays the chest (coins and boosters) or the easel (one star); false when it is not
  // earned yet or was claimed before.
  static bool ClaimChest(PictureCategory category);
  static bool ClaimEasel(PictureCategory category);
  static bool HasUnclaimed(PictureCategory category);
};

}  // namespace triptych
