// Gallery header.

#include "gallery/gallery_header.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/text.h"

namespace triptych {

// Plays the header's entrance each time it is enabled and puts everything back at rest when it is
// disabled. The counter is tested before it grows, so showings 0, 5, 10 and so on get the easel
// intro; the others call Still and fade the title at once. Without an easel the title does not
// wait either.
void GalleryHeader::OnEnable() {
  auto& tweens = engine().tweens();
  engine::Text* title = text.get();
  if (title != nullptr) {
    tweens.KillTweens(static_cast<engine::Colorable*>(title));
    title->color.a = 0;
  }
  intro_ = shown % 5 == 0;
  ++shown;
  float wait = 0;
  if (engine::GameObject* easel = animation.get(); easel != nullptr && intro_) {
    // The easel drops in, bounces, and rocks once before it stands still.
    engine::Transform& t = easel->transform();
    tweens.KillTweens(t);
    t.localScale = {0, 0};
    t.localRotation = 0;
    tweens.Scale(t, 1.0f, 0.55f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    // The delays chain the steps: scaling ends at 0.55 s, the first tilt at 0.8, the second at 1.1
    // and the last at 1.33, just as INTRO_TIME lets the title in.
    tweens.Rotate(t, -10, 0.25f).SetDelay(0.55f).SetUpdate(true);
    tweens.Rotate(t, 8, 0.3f).SetDelay(0.8f).SetUpdate(true);
    tweens.Rotate(t, 0, 0.23f).SetDelay(1.1f).SetUpdate(true);
    wait = INTRO_TIME;
  } else {
    Still();
  }
  if (title != nullptr) tweens.Fade(*title, 1.0f, FADE_TIME).SetDelay(wait).SetUpdate(true);
}

void GalleryHeader::Still() {
  if (engine::GameObject* easel = animation.get()) {
    engine().tweens().KillTweens(easel->transform());
    easel->transform().localScale = {1, 1};
    easel->transform().localRotation = 0;
  }
}

void GalleryHeader::OnDisable() {
  // An interrupted fade would leave the title partly transparent, so its tween is killed and full
  // alpha restored.
  if (engine::Text* title = text.get()) {
    engine().tweens().KillTweens(static_cast<engine::Colorable*>(title));
    title->color.a = 1;
  }
  Still();
  intro_ = false;
}

}  // namespace triptych
