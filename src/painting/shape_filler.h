#pragma once
// The fill of a picture: one soft splash that grows from a part's fill point while the
// part's cover melts away, and the completion sweep over every painted part.

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/task.h"

namespace triptych {

class Shape;

class ShapeFiller : public engine::Component {
 public:
  static constexpr float time = 1.0f;  // seconds of one part's fill
  bool active = false;
  bool isWinAnimating = false;

  void Fill(Shape& image, bool needInactive);
  void FillNoRow(std::vector<Shape*> shapes, std::function<void()> a);

 private:
  int fills_ = 0;
  bool winPending_ = false;
  engine::Task<> FillRoutine(engine::Handle<engine::GameObject> shape, bool needInactive);
  engine::Task<> WinRoutine(std::vector<engine::Handle<engine::GameObject>> shapes,
                            std::function<void()> a);
};

}  // namespace triptych
