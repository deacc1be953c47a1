#pragma once
// Dresses the win window by the level's difficulty when it is first shown: the difficulty
// plate and its word (none for an easy level), and the colour of the shine.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace triptych {

class VictoryWindow : public engine::Component {
 public:
  engine::Handle<engine::Image> Main;
  engine::Handle<engine::Image> Shine;
  engine::Handle<engine::Image> XButton;
  engine::Handle<engine::Text> text;
  engine::Color Normal = engine::Color::Hex(0x43B581);
  engine::Color Middle = engine::Color::Hex(0xF2994A);
  engine::Color Hard = engine::Color::Hex(0xEB5757);
  engine::Color NormalShine = engine::Color::Hex(0xFFD36E, 0.85f);
  engine::Color MiddleShine = engine::Color::Hex(0xFFB36E, 0.85f);
  engine::Color HardShine = engine::Color::Hex(0xFF8A8A, 0.85f);

  void OnEnable() override;
  bool dressed() const { return dressed_; }

 private:
  bool dressed_ = false;
};

}  // namespace triptych
