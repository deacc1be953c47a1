#pragma once
// The few keys development shortcuts need: held state and "went down this frame".

#include <bitset>

namespace engine {

enum class Key {
  Unknown = 0,
  Escape,
  Space,
  Enter,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

class Keyboard {
 public:
  void Press(Key key);
  void Release(Key key);
  // Forget this frame's presses (called after the frame).
  void EndFrame() { pressed_.reset(); }
  bool IsDown(Key key) const { return held_.test(Index(key)); }
  bool WasPressed(Key key) const { return pressed_.test(Index(key)); }

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  std::bitset<static_cast<std::size_t>(Key::Count)> held_;
  std::bitset<static_cast<std::size_t>(Key::Count)> pressed_;
};

}  // namespace engine
