// Reward flights: whatever the player receives flies from where it was won to the counter
// or button that holds it, with a splash at both ends. The amounts are credited by the
// caller; the flights only show it.

#include "core/sprite_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/tween_runner.h"
#include "platform/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/ui_manager.h"
#include "services/music.h"

namespace triptych {
namespace {

constexpr float kThird = UIManager::REWARD_LERP_TIME / 3;  // 0.26666668 s

// Removes an object after `seconds` of real time, if it still exists.
void RemoveAfter(engine::Engine& e, engine::GameObject& g, float seconds) {
  // The callback runs long after this call, so it keeps a handle: a reference would dangle if the
  // object went first, for instance with its scene.
  engine::Handle<engine::GameObject> h = g.handle();
  e.tweens()
      .NewSequence()
      .AppendInterval(seconds)
      .AppendCallback([h] {
        if (auto* o = h.get()) o->Destroy();
      })
      .SetUpdate(true);
}

}  // namespace

// Makes an image under the flight holder and leaves the movement to the caller. Gives null when
// there is no holder, so callers must check the result before they animate it.
engine::GameObject* UIManager::NewFlying(const std::string& sprite, engine::Vec2 at,
                                         engine::Vec2 size) {
  engine::GameObject* holder = CoinsLerpingHandler.get();
  if (holder == nullptr) return nullptr;
  engine::Transform* parent = &holder->transform();
  engine::GameObject& g = gameObject().scene().CreateObject("Flying", parent);
  g.transform().SetPosition(at);
  g.transform().size = size;
  auto& image = g.AddComponent<engine::Image>();
  image.raycastTarget = false;
  image.sprite = SpriteSource::Get(engine(), sprite);
  // Without the sprite a plain gold shape flies instead. The radius is half the width, so a 96 x
  // 96 coin becomes a full circle of radius 48.
  if (image.sprite == nullptr) {
    image.color = engine::Color::Hex(0xF2C94C);
    image.cornerRadius = size.x / 2;
  }
  return &g;
}

// Counts the holder's children, so an object counts until it is destroyed, even when it has
// already landed or faded out.
int UIManager::flying() const {
  const engine::GameObject* holder = CoinsLerpingHandler.get();
  return holder != nullptr ? holder->transform().childCount() : 0;
}

// `amount` is the number of coins drawn, not the sum won. ClaimRoutine passes 15: they start 20 ms
// apart over 300 ms, and the last wait lets the final coin land, about 1.6 s in all.
engine::Task<> UIManager::LerpCoinsRewards(engine::Vec2 from, engine::Vec2 to, int amount) {
  for (int i = 0; i < amount; ++i) {
    LerpCoin(from, to);
    co_await engine::Delay(20);
  }
  co_await engine::Delay(1300);
}

// Shows bought coins flying from the premium button, or from a fixed point when that button is out
// of sight. It only starts the flight and returns at once. Here one coin is drawn for each unit of
// `amount`.
void UIManager::LerpCoinsFromPremium(int amount) {
  if (!isActiveAndEnabled() || amount <= 0) return;
  const engine::GameObject* button = premiumButton.get();
  const bool shown = button != nullptr && button->activeInHierarchy();
  const engine::Vec2 from = shown ? button->transform().position() : engine::Vec2{540, 700};
  // To the coin counter in sight: the home view's while it shows, else the one over the level.
  engine::Vec2 to =
      CoinsTarget.get() != nullptr ? CoinsTarget->transform().position() : engine::Vec2{200, 130};
  if (const engine::Text* home = StartCoinsText.get();
      home != nullptr && home->gameObject().activeInHierarchy()) {
    const engine::Transform* pill = home->transform().parent();
    // The flight aims at the child named "Icon" beside the counter's text. If that child is
    // renamed or missing, it aims at the text itself.
    const engine::Transform* icon = pill != nullptr ? pill->Find("Icon") : nullptr;
    to = (icon != nullptr ? icon : &home->transform())->position();
  }
  StartRoutine(LerpCoinsRewards(from, to, amount));
}

void UIManager::LerpCoin(engine::Vec2 from, engine::Vec2 to) {
  engine::GameObject* coin = NewFlying("ui/coin", from, {96, 96});
  if (coin == nullptr) return;
  coin->transform().SetSiblingIndex(1);
  auto& tweens = engine().tweens();
  auto& random = engine().random();
  // Spread out first, then to the counter; these run on game time (a pause holds them).
  const float angle = random.Range(0.0f, 6.2831853f);
  // The square root spreads the coins evenly over a disc of radius 200; without it they would
  // crowd the middle. A draw of 0.25 gives radius 100, so a quarter of the coins fall in the inner
  // half, which is a quarter of the area.
  const float radius = 200 * std::sqrt(random.Range(0.0f, 1.0f));
  const engine::Vec2 spread{from.x + radius * std::cos(angle), from.y + radius * std::sin(angle)};
  tweens.Move(coin->transform(), spread, kThird).SetEase(engine::Ease::InOutQuad);
  // The delay equals the length of the spread, so the two moves run one after the other: 0.267 s
  // outwards, then 0.8 s to the counter.
  tweens.Move(coin->transform(), to, REWARD_LERP_TIME)
      .SetDelay(kThird)
      .SetEase(engine::Ease::InOutQuad);
  // Starts at 0.56 s and would last until 1.36 s. At normal game speed the coin is removed at
  // about 1.07 s, so it is still shrinking as it lands.
  tweens.Scale(coin->transform(), 0.45f, REWARD_LERP_TIME).SetDelay(REWARD_LERP_TIME * 0.7f);
  // A slow spin of its own, so the shower does not look stamped.
  tweens.Rotate(coin->transform(), random.Range(0, 2) == 0 ? 360.0f : -360.0f, 0.6f).SetLoops(-1);
  // The callback below fires 0.72 s later and captures this handle and the engine, not `this`, so
  // it needs neither the coin nor the UIManager to exist by then.
  engine::Handle<engine::GameObject> handler = SplashHandler;
  engine::Engine* e = &engine();
  tweens.NewSequence()
      .AppendInterval(REWARD_LERP_TIME * 0.9f)
      .AppendCallback([handler, to, e] {
        engine::GameObject* holder = handler.get();
        if (holder == nullptr) return;
        engine::GameObject& splash = holder->scene().CreateObject("Splash", &holder->transform());
        splash.transform().SetPosition(to);
        splash.transform().size = {140, 140};
        auto& image = splash.AddComponent<engine::Image>();
        image.raycastTarget = false;
        image.sprite = SpriteSource::Get(*e, "ui/vanish_spark");
        image.color = engine::Color::Hex(0xFFE08A);
        e->tweens().Scale(splash.transform(), 1.6f, 0.4f).SetUpdate(true);
        e->tweens().Fade(image, 0.0f, 0.4f).SetUpdate(true);
        RemoveAfter(*e, splash, 2.0f);
      })
      .SetUpdate(true);
  // 0.8 * 4 / 3 is about 1.07 s, the spread plus the flight, so at normal speed the coin goes as
  // it arrives.
  RemoveAfter(engine(), *coin, REWARD_LERP_TIME * 4 / 3);
}

// The splash starts at `scale` and grows to one and a half times that while it fades: 0.7 ends at
// 1.05. The fade takes 0.45 s and the object is removed at 0.5 s, once it is invisible.
void UIManager::InstSplash(engine::Vec2 pos, float scale) {
  engine::GameObject* holder = SplashHandler.get();
  if (holder == nullptr) return;
  engine::GameObject& splash =
      gameObject().scene().CreateObject("PaintSplash", &holder->transform());
  splash.transform().SetPosition(pos);
  splash.transform().size = {180, 180};
  splash.transform().localScale = {scale, scale};
  auto& image = splash.AddComponent<engine::Image>();
  image.raycastTarget = false;
  image.sprite = SpriteSource::Get(engine(), "ui/vanish_spark");
  image.color = engine::Color::Hex(0xF78FB3);
  engine().tweens().Scale(splash.transform(), scale * 1.5f, 0.45f).SetUpdate(true);
  engine().tweens().Fade(image, 0.0f, 0.45f).SetUpdate(true);
  RemoveAfter(engine(), splash, 0.5f);
}

// Flies one object with a splash at both ends and finishes after about 1.6 s. `paintOrCard` raises
// smthLerping for that time, which ClaimRoutine waits on. `ease` is an engine::Ease passed as an
// int, so it must be one of its values.
engine::Task<> UIManager::FlyObject(engine::GameObject* object, engine::Vec2 startPos,
                                    engine::Vec2 endPos, int ease, bool paintOrCard, bool remove) {
  if (paintOrCard) smthLerping = true;
  if (object == nullptr) {
    // Nothing will fly, so the flag is lowered here; otherwise a wait on it would not end.
    smthLerping = false;
    co_return;
  }
  InstSplash(startPos, 1);
  engine()
      .tweens()
      .Move(object->transform(), endPos, 1.5f)
      .SetEase(static_cast<engine::Ease>(ease))
      .SetUpdate(true);
  // 1.65 s is when the closing fade ends: it starts at 1.45 s and takes 0.2 s. An earlier removal
  // would cut it short.
  if (remove) RemoveAfter(engine(), *object, 1.65f);
  engine::Handle<engine::GameObject> h = object->handle();
  co_await engine::Delay(1450);
  InstSplash(endPos, 0.7f);
  // The object may have been destroyed during the wait, so it is looked up again through its
  // handle.
  if (auto* o = h.get()) {
    if (auto* image = o->GetComponent<engine::Image>())
      engine().tweens().Fade(*image, 0.0f, 0.2f).SetUpdate(true);
  }
  co_await engine::Delay(150);
  if (paintOrCard) smthLerping = false;
}

// One paint flies whatever the amount.
void UIManager::LerpPaint(engine::Vec2 startPos, engine::Vec2 endPos, int /*amount*/) {
  engine::GameObject* paint = NewFlying("ui/paint", startPos, {120, 120});
  if (paint != nullptr) {
    // It grows out of the reward item on its way.
    paint->transform().localScale = {0.2f, 0.2f};
    // Grows from 0.5 s to 1.5 s, so it reaches full size just as the move ends.
    engine().tweens().Scale(paint->transform(), 1.0f, 1.0f).SetDelay(0.5f).SetUpdate(true);
  }
  StartRoutine(
      FlyObject(paint, startPos, endPos, static_cast<int>(engine::Ease::InOutExpo), true, false));
}

engine::Task<> UIManager::LerpEasel(engine::Vec2 startPos, engine::Vec2 endPos, int /*amount*/) {
  Music::Play("Paint_fly");
  co_await FlyObject(NewFlying("ui/easel", startPos, {150, 150}), startPos, endPos,
                     static_cast<int>(engine::Ease::InBack), true, true);
}

engine::Task<> UIManager::LerpBooster(engine::Vec2 startPos, engine::Vec2 endPos,
                                      Boosters booster) {
  const char* sprite = booster == Boosters::RELEASE       ? "ui/booster_release"
                       : booster == Boosters::RELEASELAST ? "ui/booster_return"
                       : booster == Boosters::REFRESH     ? "ui/booster_refresh"
                                                          : nullptr;
  // A booster without a sprite here is logged and nothing flies; the caller's co_await simply goes
  // on.
  if (sprite == nullptr) {
    engine::log::Error("LerpBooster: no booster " + std::to_string(static_cast<int>(booster)));
    co_return;
  }
  Music::Play("booster_claim");
  co_await FlyObject(NewFlying(sprite, startPos, {170, 170}), startPos, endPos,
                     static_cast<int>(engine::Ease::InBack), false, true);
}

// Starts the cards 220 ms apart without waiting for each to land. With `mass` one sound covers
// them all, else each card has its own. Three cards start at 0, 220 and 440 ms, and the routine
// returns at about 1.82 s, shortly before the last card's own routine ends.
engine::Task<> UIManager::LerpCards(std::vector<const engine::Sprite*> sprites,
                                    engine::Vec2 startPos, engine::Vec2 endPos, bool mass) {
  if (mass) Music::Play("tile_collect");
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    engine::GameObject* card = NewFlying("tiles/body", startPos, {150, 164});
    // A null sprite leaves the plain tile body in flight.
    if (card != nullptr && sprites[i] != nullptr)
      card->GetComponent<engine::Image>()->sprite = sprites[i];
    StartRoutine(
        FlyObject(card, startPos, endPos, static_cast<int>(engine::Ease::InBack), true, true));
    if (!mass) Music::Play("tile_win");
    if (i + 1 < sprites.size()) co_await engine::Delay(220);
  }
  co_await engine::Delay(1380);
}

}  // namespace triptych
