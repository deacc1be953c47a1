#pragma once
// Keeps a label inside its rect: whenever its text changes (a language switch, new
// arguments), the font shrinks from its base size until the text fits.

#include <string>

#include "platform/core/component.h"

namespace triptych {

class FitText : public engine::Component {
 public:
  // The smallest size it shrinks to, as a share of the base size.
  static constexpr float MIN_SHARE = 0.5f;
  static constexpr float STEP = 2;  // pixels per try

  explicit FitText(float base) : baseSize(base) {}

  float baseSize;

  void Start() override { Fit(); }
  // Before the frame is drawn, so a changed text never shows outside its rect.
  void LateUpdate() override { Fit(); }

 private:
  void Fit();

  std::string fitted_;
  bool done_ = false;
};

}  // namespace triptych
