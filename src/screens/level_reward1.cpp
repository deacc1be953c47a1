// A reward line: picture and amount of the first non-zero amount.

#include "screens/level_reward1.h"

#include <string>

#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace triptych {

// Walks a fixed list of amounts paired with sprites and shows the first above 0, so 0 coins, 3
// paints and 1 release give "3" with the paints picture; a missing sprite leaves the old picture
// in place while the text still changes.
void LevelReward1::Init(const Reward& reward) {
  const std::pair<int, const engine::Sprite*> order[] = {{reward.Coins, coins},
                                                         {reward.Paints, paints},
                                                         {reward.Release, release},
                                                         {reward.Return, return_},
                                                         {reward.Refresh, refresh}};
  for (const auto& [amount, sprite] : order) {
    if (amount <= 0) continue;
    if (auto* i = image.get(); i != nullptr && sprite != nullptr) i->sprite = sprite;
    if (auto* t = text.get()) t->text = std::to_string(amount);
    return;
  }
}

}  // namespace triptych
