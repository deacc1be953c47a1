// Category chest and easel.

#include "gallery/category_rewards.h"

#include <algorithm>

#include "economy/resources_manager.h"
#include "painting/picture_catalogue.h"
#include "painting/picture_scriptable.h"
#include "services/platform_access.h"

namespace triptych {

// Derives the state of a category's two rewards from its catalogue row and pays them out. Progress
// is recounted from the row on each call and the claimed marks are read back through
// platform_access, so nothing is cached here. A claim tests the mark, then the threshold, then
// opens a batch, writes the mark, has ResourcesManager add the reward and returns the result of
// Commit.
int CategoryRewards::Finished(PictureCategory category) {
  int finished = 0;
  for (const PictureScriptable* p : PictureCatalogue::Instance().Row(category))
    finished += p->Complited() ? 1 : 0;
  return finished;
}

int CategoryRewards::Total(PictureCategory category) {
  return int(PictureCatalogue::Instance().Row(category).size());
}

// Integer division rounds the half down, so 7 pictures need 3 finished. An empty row earns
// nothing.
bool CategoryRewards::ChestEarned(PictureCategory category) {
  // At least one finished picture, also in a row too short for half of it to be one.
  return Total(category) > 0 && Finished(category) >= std::max(1, Total(category) / 2);
}

// Without the Total test an empty row would count as earned, since 0 >= 0.
bool CategoryRewards::EaselEarned(PictureCategory category) {
  return Total(category) > 0 && Finished(category) >= Total(category);
}

// The claimed mark is stored under this string, so a changed prefix or category name makes a
// claimed chest read as unclaimed.
std::string CategoryRewards::ChestKey(PictureCategory category) {
  return std::string("RewardChest") + CategoryName(category);
}

std::string CategoryRewards::EaselKey(PictureCategory category) {
  return std::string("EaselReward") + CategoryName(category);
}

bool CategoryRewards::ChestClaimed(PictureCategory category) {
  return platform_access::GetInt(ChestKey(category), 0) == 1;
}

bool CategoryRewards::EaselClaimed(PictureCategory category) {
  return platform_access::GetInt(EaselKey(category), 0) == 1;
}

bool CategoryRewards::ClaimChest(PictureCategory category) {
  if (ChestClaimed(category) || !ChestEarned(category)) return false;
  const CategoryInfo* info = PictureCatalogue::Instance().Category(category);
  const ChestContents chest = info != nullptr ? info->chest : ChestContents{};
  // The contents and the claimed mark are stored together: paid once, never lost.
  auto batch = platform_access::Batch();
  platform_access::SetInt(ChestKey(category), 1);
  ResourcesManager& r = ResourcesManager::Instance();
  r.AddCoins(chest.coins, true);
  r.AddRelease(chest.release);
  r.AddReleaseLast(chest.return_);
  r.AddRefresh(chest.refresh);
  return batch.Commit();
}

bool CategoryRewards::ClaimEasel(PictureCategory category) {
  if (EaselClaimed(category) || !EaselEarned(category)) return false;
  auto batch = platform_access::Batch();
  platform_access::SetInt(EaselKey(category), 1);
  ResourcesManager::Instance().AddStars(1);
  return batch.Commit();
}

// The mark is tested first, so a claimed reward costs no count over the row.
bool CategoryRewards::HasUnclaimed(PictureCategory category) {
  return (!ChestClaimed(category) && ChestEarned(category)) ||
         (!EaselClaimed(category) && EaselEarned(category));
}

}  // namespace triptych
