// Unlocked faces of the completion window.

#include "painting/card_reward.h"

#include "core/sprite_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace triptych {

// Fills the row of slots from a list of sprite names and switches each slot object on or off to
// match. Each call starts the count of drawn faces afresh.
void CardReward::Init(const std::vector<std::string>& sprites) {
  shown_ = 0;
  // The text gives the full number of names, even past the slots: 5 names on 3 cards read 5, while
  // shown_ ends at 3.
  if (auto* t = text.get()) t->text = std::to_string(sprites.size());
  if (auto* s = third_shine.get()) s->SetActive(sprites.size() == 3);
  for (size_t i = 0; i < cards.size(); ++i) {
    engine::Image* card = cards[i].get();
    if (card == nullptr) continue;
    engine::Transform* slot = card->transform().parent();
    engine::GameObject& holder = slot != nullptr ? slot->gameObject() : card->gameObject();
    const bool used = i < sprites.size();
    holder.SetActive(used);
    if (!used) continue;
    card->sprite = SpriteSource::Get(gameObject().scene(), sprites[i]);
    ++shown_;
  }
}

}  // namespace triptych
