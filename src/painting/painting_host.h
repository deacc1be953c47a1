#pragma once
// What a picture on the easel tells the screen around it: the paint button's state, the
// progress counter (which may start the completion), and the no-paints window.

namespace triptych {

class PaintingHost {
 public:
  virtual ~PaintingHost() = default;
  virtual void UpdateButton(bool flag, int cost) = 0;
  virtual void UpdateFill(int current, int max) = 0;
  virtual void ShowNoPaint(bool withClose) = 0;
};

}  // namespace triptych
