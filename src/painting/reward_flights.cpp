// Reward flights, or their waits when no main screen flies them.

#include "painting/reward_flights.h"

#include <algorithm>
#include <utility>

namespace triptych {

engine::Task<> RewardFlights::Coins(engine::Vec2 from, engine::Vec2 to, int amount) {
  if (coins) {
    co_await coins(from, to, amount);
  } else {
    // A negative amount counts as none, so the wait is at least 1300 ms; 10 coins wait 1500 ms.
    co_await engine::Delay(20 * std::max(0, amount) + 1300);
  }
}

engine::Task<> RewardFlights::Cards(Sprites sprites, engine::Vec2 from, engine::Vec2 to,
                                    bool mass) {
  if (cards) {
    co_await cards(std::move(sprites), from, to, mass);
  } else {
    const int n = static_cast<int>(sprites.size());
    // Only the gaps between faces add time: one face waits 1380 ms, four wait 3 * 220 + 1380 =
    // 2040 ms, and an empty list waits as long as one face.
    co_await engine::Delay(220 * std::max(0, n - 1) + 1380);
  }
}

engine::Task<> RewardFlights::Easel(engine::Vec2 from, engine::Vec2 to) {
  if (easel) {
    co_await easel(from, to);
  } else {
    co_await engine::Delay(1600);
  }
}

void RewardFlights::Chest(const Reward& reward) {
  if (chest) chest(reward);
}

}  // namespace triptych
