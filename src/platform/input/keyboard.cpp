// Keyboard state.
#include "platform/input/keyboard.h"

namespace engine {

// Records a press only when the key was up, so a repeated Press while held adds no new one.
void Keyboard::Press(Key key) {
  if (key == Key::Unknown || key == Key::Count) return;
  if (!held_.test(Index(key))) pressed_.set(Index(key));
  held_.set(Index(key));
}

void Keyboard::Release(Key key) {
  if (key == Key::Unknown || key == Key::Count) return;
  held_.reset(Index(key));
}

}  // namespace engine
