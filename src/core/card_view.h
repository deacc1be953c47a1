#pragma once
// What a tile's picture does on screen. The rules keep the tile's resting state (position,
// scale, shade, drawing order) themselves and tell the view how to get there; the level
// screen's view animates it, tests and the bot run without one.

#include <string>

#include "core/core_types.h"

namespace triptych {

class Card;
class CardBlackout;

class CardView {
 public:
  virtual ~CardView() = default;
  // Called once the tile and its touch surface exist.
  virtual void Bind(Card& /*card*/, CardBlackout& /*touch*/) {}
  virtual void Place(Vec3 /*position*/) {}
  virtual void MoveTo(Vec3 /*target*/, float /*seconds*/, Ease /*ease*/) {}
  virtual void ScaleTo(Vec3 /*scale*/, float /*seconds*/, Ease /*ease*/) {}
  // Fall from `from` to `rest` after `delay`, with the small bounce at the end (real time).
  virtual void FallIn(Vec3 /*from*/, Vec3 /*rest*/, float /*delay*/) {}
  // Gather at `centre`, shake, go back to `home` (the reshuffle).
  virtual void GatherAndShake(Vec3 /*centre*/, Vec3 /*home*/) {}
  virtual void KillTweens() {}
  virtual void SetOrders(int /*picture*/, int /*canvas*/) {}
  virtual void FadeShade(float /*alpha*/, float /*seconds*/) {}
  // Shade off now and back to covered after `seconds` (while the board falls in).
  virtual void FlashOpenFor(float /*seconds*/) {}
  virtual void SetFace(const std::string& /*sprite*/) {}
  virtual void SetShine(bool /*outer*/, bool /*inner*/, bool /*pulse*/) {}
  virtual void SetVisible(bool /*visible*/) {}
  // The little burst left behind when a tile of a triple vanishes.
  virtual void Vanish() {}
};

}  // namespace triptych
