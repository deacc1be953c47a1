// Reward icon.

#include "painting/gallery_reward.h"

#include "core/sprite_source.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace triptych {

// Puts a sprite and a number on one reward icon; Init chooses which single amount of a reward goes
// there.
void GalleryReward::Show(const std::string& sprite, int amount) {
  if (auto* i = image.get()) i->sprite = SpriteSource::Get(i->engine(), sprite);
  if (auto* t = text.get()) t->text = std::to_string(amount);
}

void GalleryReward::Init(const ChestContents& reward, int stars) {
  // The first positive amount wins: 50 coins with 2 Release shows just the 50. When nothing is
  // positive the icon stays unchanged.
  if (reward.coins > 0) return Show(coins, reward.coins);
  if (reward.release > 0) return Show(release, reward.release);
  if (reward.return_ > 0) return Show(return_, reward.return_);
  if (reward.refresh > 0) return Show(refresh, reward.refresh);
  if (stars > 0) Show(star, stars);
}

}  // namespace triptych
