// Tap detection on a tile.

#include "core/card_blackout.h"

#include <cmath>

#include "core/level_services.h"

namespace triptych {

// Press and release are each checked against the tile's flags, so a tile locked in between raises
// no tap. A short move raises PressedOn, while a longer one, or a tutorial block, lowers the tile
// again.
bool CardBlackout::Ignored() const {
  return myCard->Hidden || !myCard->Active || myCard->Refreshing || myCard->locked_input;
}

void CardBlackout::OnPointerDown(ScreenPoint at) {
  if (Ignored()) return;
  DownPos = at;
  basicScale = myCard->restScale;
  if (myCard->gameStarted) {
    myCard->BigView();
    myCard->ScaleTo(basicScale * 1.2f, PRESS_TIME, Ease::Default);
  }
}

void CardBlackout::OnPointerUp(ScreenPoint at) {
  if (Ignored()) return;
  UpPos = at;
  const float moved = std::hypot(UpPos.x - DownPos.x, UpPos.y - DownPos.y);
  // The limit is inclusive: 60 across and 80 down makes exactly 100 and still taps.
  if (moved <= TAP_DISTANCE) {
    // Stops the lift first, so it cannot compete with a move started by a tap listener.
    myCard->View().KillTweens();
    if (!myCard->TutorialBlock) {
      if (context_.GameState != State::Playing) {
        myCard->ScaleTo(basicScale, PRESS_TIME, Ease::Default);
      }
      context_.PressedOn.Invoke(myCard);
      if (services_ != nullptr) {
        services_->Vibrate();
        services_->PlaySound("core_tap");
      }
      return;
    }
  }
  // Dragged away, or a tile the lesson holds back: put it down again.
  myCard->NormalView();
  if (myCard->gameStarted) myCard->ScaleTo(basicScale, PRESS_TIME, Ease::Default);
}

}  // namespace triptych
