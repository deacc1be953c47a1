#pragma once
// A tile's touch surface: turns a press and release on the tile into a tap, with the press
// feedback, and raises the tap event for the level controller, the start window and lessons.

#include "core/card.h"
#include "core/phased_event.h"

namespace triptych {

class LevelServices;

struct ScreenPoint {
  float x = 0;
  float y = 0;
};

class CardBlackout {
 public:
  // Farthest a pointer may travel between press and release and still tap (pixels).
  static constexpr float TAP_DISTANCE = 100;
  static constexpr float PRESS_TIME = 0.2f;

  static PhasedEvent<Card*> PressedOn;

  CardBlackout(Card* card, LevelServices* services) : myCard(card), services_(services) {}

  void OnPointerDown(ScreenPoint at);
  void OnPointerUp(ScreenPoint at);

  Card* myCard;
  // The tile's resting size, taken when it is pressed: tiles of big and small boards lift
  // by the same share.
  Vec3 basicScale{1, 1, 1};
  ScreenPoint DownPos;
  ScreenPoint UpPos;

 private:
  bool Ignored() const;
  LevelServices* services_;
};

}  // namespace triptych
