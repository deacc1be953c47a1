#pragma once
// What the booster rules ask the economy: whether this screen's free use of a booster is
// spent, the player's stock and coins and taking from them, a booster's price, where a use
// is reported, and the words on a free button. The main scene implements it on the
// player's resources; a board without one (the bot, most tests) uses FreeBoosters.

#include <string>
#include <string_view>

#include "core/core_types.h"

namespace triptych {

class BoosterPolicy {
 public:
  virtual ~BoosterPolicy() = default;

  virtual bool FreeUseSpent(Boosters booster) const = 0;
  // Whether a level screen gives one free use of the booster at all (the player's perks).
  virtual bool HasFreeUse(Boosters /*booster*/) const { return true; }
  // Taking boosters from the player's stock (nothing happens at 0).
  virtual void SpendBooster(Boosters booster, int amount) = 0;
  virtual int Stock(Boosters booster) const = 0;
  virtual int Cost(Boosters booster) const = 0;
  virtual int Coins() const = 0;
  // `placement` names the button in the coin report.
  virtual void SpendCoins(int amount, std::string_view placement) = 0;
  // A booster was used on level `level`.
  virtual void Report(Boosters booster, int level) = 0;
  // The badge of a booster whose free use is still there ("Free" in the player's language).
  virtual std::string FreeText() const = 0;
};

// Every use free, nothing in stock, nothing reported.
class FreeBoosters : public BoosterPolicy {
 public:
  bool FreeUseSpent(Boosters) const override { return false; }
  void SpendBooster(Boosters, int) override {}
  int Stock(Boosters) const override { return 0; }
  int Cost(Boosters) const override { return 0; }
  int Coins() const override { return 0; }
  void SpendCoins(int, std::string_view) override {}
  void Report(Boosters, int) override {}
  std::string FreeText() const override { return "Free"; }
};

}  // namespace triptych
