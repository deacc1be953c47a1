// The gallery's rules: which categories are open, a star opens one, the chest at half and
// the easel at all of a category's pictures, each paid once.

#include <gtest/gtest.h>

#include "economy/resources_manager.h"
#include "gallery/category_rewards.h"
#include "gallery/gallery_cell.h"
#include "painting/draw_saver.h"
#include "painting/picture_scriptable.h"
#include "painting_fixture.h"
#include "services/platform_access.h"

namespace triptych {
namespace {

using Cat = PictureCategory;

class GalleryRules : public testing::PaintingFixture {
 protected:
  static void Finish(PictureScriptable* p) {
    PaintingInfo all;
    for (int i = 0; i < p->MaxPoints; ++i) all.Add(i);
    p->SetActual(all);
  }
  ResourcesManager& rm() { return ResourcesManager::Instance(); }
};

TEST_F(GalleryRules, OnlyTileZeroIsOpenAndAStarOpensAnother) {
  GalleryCell first, second;
  first.index = 0;
  second.index = 1;
  second.category = Cat::LANDSCAPES;
  EXPECT_TRUE(first.isOpen());
  EXPECT_FALSE(second.isOpen());
  second.Unlock();  // no star: stays closed
  EXPECT_FALSE(second.isOpen());
  rm().AddStars(2);
  second.Unlock();
  EXPECT_TRUE(second.isOpen());
  EXPECT_EQ(platform_access::GetInt("GalleryCell1", 0), 1);
  EXPECT_EQ(rm().StarsAmount(), 1);
  second.Unlock();  // already open: no second star spent
  EXPECT_EQ(rm().StarsAmount(), 1);
}

TEST_F(GalleryRules, ChestAtHalfAndEaselAtAllArePaidOnce) {
  struct Case {
    Cat category;
    int finished;
    bool chest, easel;
  };
  // STILLLIFE holds 3 pictures (chest at 1), ANIMALS 2 (chest at 1), LANDSCAPES 1 (chest at 1,
  // never at 0).
  const Case cases[] = {{Cat::STILLLIFE, 0, false, false},  {Cat::STILLLIFE, 1, true, false},
                        {Cat::STILLLIFE, 3, true, true},    {Cat::ANIMALS, 1, true, false},
                        {Cat::LANDSCAPES, 0, false, false}, {Cat::LANDSCAPES, 1, true, true}};
  for (const Case& c : cases) {
    const auto& row = DrawSaver::GetRow(c.category);
    for (PictureScriptable* p : row) p->SetActual({});
    for (int i = 0; i < c.finished; ++i) Finish(row[size_t(i)]);
    EXPECT_EQ(CategoryRewards::ChestEarned(c.category), c.chest)
        << CategoryName(c.category) << c.finished;
    EXPECT_EQ(CategoryRewards::EaselEarned(c.category), c.easel)
        << CategoryName(c.category) << c.finished;
  }

  const int coins = rm().Coins();
  EXPECT_TRUE(CategoryRewards::HasUnclaimed(Cat::LANDSCAPES));
  EXPECT_TRUE(CategoryRewards::ClaimChest(Cat::LANDSCAPES));
  EXPECT_FALSE(CategoryRewards::ClaimChest(Cat::LANDSCAPES));
  EXPECT_EQ(rm().Coins(), coins + 250);
  EXPECT_EQ(platform_access::GetInt("RewardChestLANDSCAPES", 0), 1);
  EXPECT_TRUE(CategoryRewards::ClaimEasel(Cat::LANDSCAPES));
  EXPECT_FALSE(CategoryRewards::ClaimEasel(Cat::LANDSCAPES));
  EXPECT_EQ(rm().StarsAmount(), 1);
  EXPECT_EQ(platform_access::GetInt("EaselRewardLANDSCAPES", 0), 1);
  EXPECT_FALSE(CategoryRewards::HasUnclaimed(Cat::LANDSCAPES));
  // Not earned: nothing paid, nothing marked.
  EXPECT_FALSE(CategoryRewards::ClaimEasel(Cat::ANIMALS));
  EXPECT_EQ(platform_access::GetInt("EaselRewardANIMALS", 0), 0);
}

}  // namespace
}  // namespace triptych
