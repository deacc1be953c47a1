#pragma once
// Paint splashes beside the easel: `Invoke` makes one where it stands and a second one
// `time` real seconds later. Each splash pops up, stays 1.2 s and shrinks away.

#include <string>

#include "platform/core/component.h"
#include "platform/core/task.h"

namespace triptych {

class PaintAnimation : public engine::Component {
 public:
  std::string sprite = "ui/fill_splash";
  float size = 150;

  void Invoke(float time);
  int made() const { return made_; }

 private:
  engine::Task<> Twice(float time);
  void Splash();
  int made_ = 0;
};

// One splash: it removes itself once it has shrunk away.
class PaintSplash : public engine::Component {
 public:
  static constexpr float POP = 0.2f, STAY = 1.2f;
  void Start() override;
};

}  // namespace triptych
