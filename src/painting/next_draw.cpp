// Next-picture preview.

#include "painting/next_draw.h"

#include "core/sprite_source.h"
#include "painting/draw.h"
#include "painting/popup_motion.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "services/music.h"

namespace triptych {

// Previews a picture and returns control to the Draw that opened it: Close brings back its next
// button, and ToNext closes before that Draw opens the category.
void NextDraw::Open(Draw* owner, const std::string& sprite) {
  draw = owner;
  Music::Play("pop_up_open");
  if (auto* i = mainImage.get()) i->sprite = SpriteSource::Get(i->engine(), sprite);
  popup_motion::Show(gameObject(), window.get());
}

void NextDraw::Close() {
  if (draw != nullptr) draw->ShowNextButton();
  popup_motion::Hide(gameObject(), window.get());
}

void NextDraw::ToNext() {
  Music::Play("main_tap (2)");
  Close();
  // Close hides the window but leaves draw set.
  if (draw != nullptr) draw->ToNext();
}

}  // namespace triptych
