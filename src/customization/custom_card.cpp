// Preview face.

#include "customization/custom_card.h"

#include "core/sprite_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace triptych {

// Puts a sprite on the preview image, dimmed and half transparent when locked, and shows the block
// object only then; a missing image or block is skipped.
void CustomCard::Show(const std::string& sprite, bool locked) {
  if (auto* i = image.get()) {
    i->sprite = SpriteSource::Get(i->engine(), sprite);
    i->color = locked ? engine::Color(0.55f, 0.52f, 0.6f, 0.55f) : engine::Color::White();
  }
  if (auto* b = block.get()) b->SetActive(locked);
}

}  // namespace triptych
