// Paint splashes.

#include "painting/paint_animation.h"

#include "core/sprite_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/image.h"

namespace triptych {
namespace {

// The art direction's paint colours.
constexpr engine::Color kPaints[] = {engine::Color::Hex(0xEB5757), engine::Color::Hex(0xF2C94C),
                                     engine::Color::Hex(0x43B581), engine::Color::Hex(0x2F80ED),
                                     engine::Color::Hex(0x9B51E0)};

}  // namespace

// Makes short-lived splash images next to this object. Invoke starts a routine that makes one
// splash at once and another after a pause. Each splash is an object of its own that runs its
// tweens and then destroys itself, so splashes from several calls can overlap.
void PaintAnimation::Invoke(float time) {
  if (!isActiveAndEnabled()) return;
  StartRoutine(Twice(time));
}

engine::Task<> PaintAnimation::Twice(float time) {
  Splash();
  // Delay takes whole milliseconds: 0.3 becomes 300.
  co_await engine::Delay(int(time * 1000));
  Splash();
}

void PaintAnimation::Splash() {
  engine::Transform* parent = transform().parent();
  engine::GameObject& g = gameObject().scene().CreateObject("PaintSplash", parent);
  auto& random = engine().random();
  // The splash is a sibling, so this localPosition means the same place for it. A size of 150
  // scatters it by up to 50 each way.
  g.transform().localPosition =
      transform().localPosition +
      engine::Vec2{random.Range(-size / 3, size / 3), random.Range(-size / 3, size / 3)};
  g.transform().size = {size, size};
  g.transform().localRotation = random.Range(0.0f, 360.0f);
  auto& image = g.AddComponent<engine::Image>();
  image.raycastTarget = false;
  image.sprite = SpriteSource::Get(gameObject().scene(), sprite);
  // This relies on the integer Range leaving out its upper bound: five colours give indexes 0 to
  // 4.
  image.color = kPaints[random.Range(0, int(std::size(kPaints)))];
  g.AddComponent<PaintSplash>();
  ++made_;
}

void PaintSplash::Start() {
  auto& tweens = engine().tweens();
  engine::Transform& t = transform();
  auto* image = GetComponent<engine::Image>();
  t.localScale = {0, 0};
  tweens.Scale(t, 1.0f, POP).SetEase(engine::Ease::OutBack).SetUpdate(true);
  if (image != nullptr) {
    image->color.a = 0;
    tweens.Fade(*image, 1.0f, POP).SetUpdate(true);
    // The splash is in by 0.2 s, starts to go at 1.4 s and is gone at 1.6 s.
    tweens.Fade(*image, 0.0f, POP).SetDelay(POP + STAY).SetUpdate(true);
  }
  // A handle is captured because the object may already be gone when the tween ends.
  engine::Handle<engine::GameObject> self = gameObject().handle();
  tweens.Scale(t, 0.0f, POP).SetDelay(POP + STAY).SetUpdate(true).OnComplete([self] {
    if (auto* g = self.get()) g->Destroy();
  });
}

}  // namespace triptych
