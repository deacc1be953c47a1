#pragma once
// What the development keys of the level screen change in the player's resources (only
// with --dev). The main scene implements it on the player's resources.

namespace triptych {

class DevCheats {
 public:
  virtual ~DevCheats() = default;
  virtual void AddHearts(int amount) = 0;
  virtual void SpendStars(int amount) = 0;
  virtual void AddCoins(int amount) = 0;
  virtual void SpendCoins(int amount) = 0;
};

}  // namespace triptych
