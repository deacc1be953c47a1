#pragma once
// The coin shower of the endless scene: the coins a run pays fly from where they were won to
// the coin counter of the lose window, with a splash where they land. Unlike the main
// screen's flights these run on real time (the board is stopped when they fly), the shower
// rings "core_money" as it starts, and at its end the counter shows the player's coins.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/task.h"

namespace engine {
struct Sprite;
class Text;
class Transform;
}  // namespace engine

namespace triptych {

class CoinsLerper : public engine::Component {
 public:
  static constexpr float REWARD_LERP_TIME = 0.8f;
  static constexpr int COIN_GAP_MS = 20;
  static constexpr int SETTLE_MS = 1300;

  // The shower of the current endless scene, if one is built.
  static CoinsLerper* Instance();

  engine::Text* CoinsText = nullptr;
  engine::Transform* CoinsTarget = nullptr;
  const engine::Sprite* Coin = nullptr;
  engine::Transform* CoinsLerpingHandler = nullptr;
  const engine::Sprite* Splash = nullptr;
  engine::Transform* SplashHandler = nullptr;

  // `amount` coins from `from` (canvas pixels) to the counter; done when they have landed
  // and settled. Without a shower in the scene it is done at once.
  static engine::Task<> LerpCoins(engine::Vec2 from, int amount);

  void Awake() override;
  void OnDestroy() override;

  // Coins in the air (for the screen's tests).
  int flying() const;

 private:
  engine::Task<> Shower(engine::Vec2 from, int amount);
  void LerpCoin(engine::Vec2 from, engine::Vec2 to);
  void SplashAt(engine::Vec2 at);
};

}  // namespace triptych
