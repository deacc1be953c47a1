// Coins flying to the lose window's counter, on real time.

#include "endless/coins_lerper.h"

#include <cmath>
#include <string>

#include "economy/resources_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/music.h"

namespace triptych {
namespace {

// The instance LerpCoins works on: set in Awake, null again once that component is destroyed.
CoinsLerper* gInstance = nullptr;

constexpr engine::Vec2 kCoinSize{96, 96};
constexpr engine::Vec2 kSplashSize{140, 140};
constexpr float kSpread = 200;  // pixels the coins scatter before they head for the counter

engine::Image& Flying(engine::GameObject& g, const engine::Sprite* sprite, engine::Vec2 size) {
  g.transform().size = size;
  auto& image = g.AddComponent<engine::Image>();
  // Keeps flying coins and splashes from catching presses meant for the window beneath.
  image.raycastTarget = false;
  image.sprite = sprite;
  if (sprite == nullptr) {  // art missing: a gold disc still shows the way
    image.color = engine::Color::Hex(0xF2C94C);
    // Half the width as corner radius turns the square into a disc: 48 for a 96 pixel coin.
    image.cornerRadius = size.x / 2;
  }
  return image;
}

}  // namespace

CoinsLerper* CoinsLerper::Instance() { return gInstance; }

void CoinsLerper::Awake() { gInstance = this; }

void CoinsLerper::OnDestroy() {
  // Cleared only if it still points here, so a newer instance that woke before this one was
  // destroyed stays registered.
  if (gInstance == this) gInstance = nullptr;
}

// Coins are children of the handler until they land and are destroyed, so its child count is the
// number in flight.
int CoinsLerper::flying() const {
  return CoinsLerpingHandler != nullptr ? CoinsLerpingHandler->childCount() : 0;
}

// Runs the whole shower and then refreshes the counter. It only shows coins and adds none to the
// balance; without an active instance it ends at once.
engine::Task<> CoinsLerper::LerpCoins(engine::Vec2 from, int amount) {
  CoinsLerper* lerper = gInstance;
  if (lerper == nullptr || !lerper->isActiveAndEnabled()) co_return;
  // Taken before the wait because the component may be destroyed during it; the pointer is fetched
  // anew from the handle afterwards.
  engine::Handle<engine::Component> self = lerper->handle();
  engine::Task<> shower = lerper->Shower(from, amount);
  co_await shower;
  // The text shows the stored balance rather than a sum with amount, so it is right even if the
  // balance changed during the shower.
  if (auto* l = static_cast<CoinsLerper*>(self.get()); l != nullptr && l->CoinsText != nullptr)
    l->CoinsText->text = std::to_string(ResourcesManager::Instance().Coins());
}

engine::Task<> CoinsLerper::Shower(engine::Vec2 from, int amount) {
  Music::Play("core_money");
  // Without a target the coins scatter and return to where they started.
  const engine::Vec2 to = CoinsTarget != nullptr ? CoinsTarget->position() : from;
  // Coins start one gap apart without waiting for each other, so several fly at once. An amount of
  // 0 or less flies none and leaves only the settling wait.
  for (int i = 0; i < amount; ++i) {
    LerpCoin(from, to);
    co_await engine::Delay(COIN_GAP_MS);
  }
  co_await engine::Delay(SETTLE_MS);
}

void CoinsLerper::LerpCoin(engine::Vec2 from, engine::Vec2 to) {
  if (CoinsLerpingHandler == nullptr) return;
  engine::GameObject& coin = gameObject().scene().CreateObject("Coin", CoinsLerpingHandler);
  coin.transform().SetPosition(from);
  Flying(coin, Coin, kCoinSize);
  auto& tweens = engine().tweens();
  auto& random = engine().random();
  // With T as REWARD_LERP_TIME, the scatter takes T/3 and the flight runs from T/3 to 4T/3. The
  // splash comes at 0.9T + T/3 and the coin is destroyed 0.1T later, just as the flight ends. A
  // change to one of these times needs the others changed too.
  const float third = REWARD_LERP_TIME / 3;
  // Scatter first, then to the counter, shrinking as they arrive.
  const float angle = random.Range(0.0f, 6.2831853f);
  // The square root spreads the coins evenly over the disc; a plain random radius would crowd them
  // at the centre. A draw of 0.25 gives 100 pixels, not 50.
  const float radius = kSpread * std::sqrt(random.Range(0.0f, 1.0f));
  const engine::Vec2 spread{from.x + radius * std::cos(angle), from.y + radius * std::sin(angle)};
  tweens.Move(coin.transform(), spread, third).SetEase(engine::Ease::InOutQuad).SetUpdate(true);
  tweens.Move(coin.transform(), to, REWARD_LERP_TIME)
      .SetDelay(third)
      .SetEase(engine::Ease::InOutQuad)
      .SetUpdate(true);
  // Shrinking starts at 0.7T and would last until 1.7T, so the coin is destroyed at 4T/3 before it
  // reaches the 0.45 scale.
  tweens.Scale(coin.transform(), 0.45f, REWARD_LERP_TIME)
      .SetDelay(REWARD_LERP_TIME * 0.7f)
      .SetUpdate(true);
  // A splash just before it lands; gone once it has.
  engine::Handle<engine::Component> self = handle();
  // The callbacks hold handles, not pointers, because the coin or this component may be gone
  // before they run.
  engine::Handle<engine::GameObject> flying = coin.handle();
  tweens.NewSequence()
      .AppendInterval(REWARD_LERP_TIME * 0.9f + third)
      .AppendCallback([self, to] {
        if (auto* l = static_cast<CoinsLerper*>(self.get())) l->SplashAt(to);
      })
      .AppendInterval(REWARD_LERP_TIME * 0.1f)
      .AppendCallback([flying] {
        if (auto* c = flying.get()) c->Destroy();
      })
      .SetUpdate(true);
}

void CoinsLerper::SplashAt(engine::Vec2 at) {
  if (SplashHandler == nullptr) return;
  engine::GameObject& splash = gameObject().scene().CreateObject("Splash", SplashHandler);
  splash.transform().SetPosition(at);
  engine::Image& image = Flying(splash, Splash, kSplashSize);
  // Set after Flying, so it replaces the gold that Flying gives a splash without art.
  image.color = engine::Color::Hex(0xFFE08A);
  auto& tweens = engine().tweens();
  tweens.Scale(splash.transform(), 1.6f, 0.4f).SetUpdate(true);
  engine::Handle<engine::GameObject> h = splash.handle();
  // Fade and growth both last 0.4, so the object is destroyed when it is fully transparent and
  // fully grown.
  tweens.Fade(image, 0.0f, 0.4f).SetUpdate(true).OnComplete([h] {
    if (auto* o = h.get()) o->Destroy();
  });
}

}  // namespace triptych
