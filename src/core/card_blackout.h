#pragma once
// A tile's touch surface: turns a press and release on the tile into a tap, with the press
// feedback, and raises the tap event for the level controller, the start window and lessons.

#include "core/card.h"
#include "core/level_context.h"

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

  // The current level context's tap event.
  static constexpr ContextEvent<&LevelContext::PressedOn> PressedOn{};

  CardBlackout(LevelContext& context, Card* card, LevelServices* services)
      : myCard(card), context_(context), services_(services) {}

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
  LevelContext& context_;
  LevelServices* services_;
};

}  // namespace triptych
