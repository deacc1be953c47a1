// The painter's greeting and idle.

#include "painting/artis_animation.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween_runner.h"
#include "platform/render/ambient_motion.h"

namespace triptych {

// Moves the painter between a greeting and an endless breathing loop. Start records the resting
// position that later poses return to, and the static greeted_ limits its delayed greeting to one
// per process. Regaining focus greets again without consulting that flag.
void ArtisAnimation::Start() {
  rest_ = transform().localPosition;
  Idle();
  if (!greeted_) {
    greeted_ = true;
    greeting_ = StartRoutine(Greet(GREETING_DELAY));
  }
}

void ArtisAnimation::OnApplicationFocus(bool focused) {
  Stop();
  Idle();
  if (focused && isActiveAndEnabled()) greeting_ = StartRoutine(Greet(0));
}

// Returns the figure to rest_, since killing a tween halfway would leave it shifted or tilted.
void ArtisAnimation::Stop() {
  StopRoutine(greeting_);
  engine().tweens().KillTweens(transform());
  transform().localPosition = rest_;
  transform().localScale = {1, 1};
  transform().localRotation = 0;
  engine::AmbientMotion::Mark(gameObject(), false);
}

engine::Task<> ArtisAnimation::Greet(float delay) {
  if (delay > 0) co_await engine::Delay(int(delay * 1000));
  Stop();
  pose_ = Pose::Greeting;
  auto& tweens = engine().tweens();
  engine::Transform& t = transform();
  // A hop, then a wave of the whole figure.
  tweens.MoveLocal(t, rest_ + engine::Vec2{0, -36}, 0.22f)
      .SetEase(engine::Ease::OutQuad)
      .SetUpdate(true);
  tweens.MoveLocal(t, rest_, 0.26f).SetDelay(0.22f).SetEase(engine::Ease::InQuad).SetUpdate(true);
  // Four swings of 0.3 s start at 0.5, 0.8, 1.1 and 1.4 s, to -7, 7, -7 and 7 degrees. The last
  // ends at 1.7, when the figure turns upright; she then stands until GREETING_TIME is over.
  for (int i = 0; i < 4; ++i)
    tweens.Rotate(t, i % 2 == 0 ? -7.0f : 7.0f, 0.3f)
        .SetDelay(0.5f + 0.3f * float(i))
        .SetEase(engine::Ease::InOutQuad)
        .SetUpdate(true);
  tweens.Rotate(t, 0, 0.3f).SetDelay(1.7f).SetUpdate(true);
  co_await engine::Delay(int(GREETING_TIME * 1000));
  Idle();
}

void ArtisAnimation::Idle() {
  pose_ = Pose::Idle;
  // Old tweens are killed first, so they cannot pull against the breathing, which stretches only
  // the height, by 3 percent.
  engine().tweens().KillTweens(transform());
  transform().localScale = {1, 1};
  transform().localRotation = 0;
  engine()
      .tweens()
      .Scale(transform(), engine::Vec2{1.0f, 1.03f}, 1.6f)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, true)
      .SetUpdate(true);
  engine::AmbientMotion::Mark(gameObject(), true);  // breathing is decoration
}

}  // namespace triptych
