#pragma once
// The reward flights the painting and gallery screens ask of the main screen: coins to a
// counter, tile faces to where they are kept, an easel to the stars, and the chest window.
// The main scene plugs them in; an unplugged flight is only its wait, so the screens'
// timing is the same with or without the main screen around them.

#include <functional>
#include <vector>

#include "economy/reward.h"
#include "platform/core/math.h"
#include "platform/core/task.h"

namespace engine {
struct Sprite;
}

namespace triptych {

struct RewardFlights {
  using Sprites = std::vector<const engine::Sprite*>;

  static inline std::function<engine::Task<>(engine::Vec2, engine::Vec2, int)> coins;
  static inline std::function<engine::Task<>(Sprites, engine::Vec2, engine::Vec2, bool)> cards;
  static inline std::function<engine::Task<>(engine::Vec2, engine::Vec2)> easel;
  static inline std::function<void(const Reward&)> chest;

  // A shower of `amount` coins (one coin a 20 ms step, then 1.3 s).
  static engine::Task<> Coins(engine::Vec2 from, engine::Vec2 to, int amount);
  // The faces one after another (220 ms apart, then 1.38 s); `mass` is one sound for all.
  static engine::Task<> Cards(Sprites sprites, engine::Vec2 from, engine::Vec2 to, bool mass);
  static engine::Task<> Easel(engine::Vec2 from, engine::Vec2 to);
  // The chest window with what the chest held (already paid by the caller).
  static void Chest(const Reward& reward);

  static void Reset() {
    coins = nullptr;
    cards = nullptr;
    easel = nullptr;
    chest = nullptr;
  }
};

}  // namespace triptych
