#pragma once
// What the player receives at once: coins, the three boosters and paints. An immutable
// value; the constructor takes the amounts in the order coins, paints, release, return,
// refresh.

namespace triptych {

struct Reward {
  int Coins = 0;
  int Release = 0;
  int Return = 0;  // the ReleaseLast booster
  int Refresh = 0;
  int Paints = 0;

  constexpr Reward() = default;
  constexpr Reward(int coins, int paints, int release, int ret, int refresh)
      : Coins(coins), Release(release), Return(ret), Refresh(refresh), Paints(paints) {}

  constexpr bool Empty() const {
    return Coins == 0 && Release == 0 && Return == 0 && Refresh == 0 && Paints == 0;
  }
  friend constexpr bool operator==(const Reward&, const Reward&) = default;
};

// Which chest the chest window shows.
enum class ChestReward { DEFAULT = 0, PAINTS = 1 };

}  // namespace triptych
