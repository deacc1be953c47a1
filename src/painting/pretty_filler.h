#pragma once
// A progress bar whose end cap slides along with the fill.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace triptych {

class PrettyFiller : public engine::Component {
 public:
  engine::Vec2 startPoint, endPoint;       // local positions of the empty and full ends
  engine::Handle<engine::GameObject> bar;  // the sliding cap
  engine::Handle<engine::Image> fill;      // the filled part, if any

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float value);

 private:
  float fillAmount_ = 0;
};

}  // namespace triptych
