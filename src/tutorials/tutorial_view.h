#pragma once
// What the lessons show on the level screen: the pointing hand, the hint panel, the dark
// field behind darkened booster buttons, the shine turning behind a booster and the
// full-screen input lock. The level screen's tutorial overlay draws them; without one
// (tests of the rules, the bot) the lessons run unseen.

#include <string>

#include "core/core_types.h"

namespace triptych {

class Card;

class TutorialView {
 public:
  virtual ~TutorialView() = default;

  // The hand over a board tile, or over a booster button (from the screen centre when
  // fromCenter). A hand already shown glides to its new target.
  virtual void ShowPointerOnCard(const Card& card) = 0;
  virtual void ShowPointerOnBooster(Boosters booster, bool fromCenter) = 0;
  virtual void HidePointer() = 0;
  virtual bool PointerShown() const = 0;

  virtual void ShowText(const std::string& code) = 0;
  virtual void HideText() = 0;

  virtual void ShowBoosterShine(Boosters booster) = 0;
  virtual void HideBoosterShine() = 0;
  virtual void ShowBlackField(bool shown) = 0;

  // Swallows every tap for `seconds` of real time.
  virtual void OpenBlock(double seconds) = 0;
};

}  // namespace triptych
