#pragma once
// The dialogue's text box: types a phrase out character by character on game time (so it
// stands still while the game is paused). Rich-text markup is never typed half-way: from a
// "<" on, the rest of the phrase appears at once.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Text;
}

namespace triptych {

class Dialogue : public engine::Component {
 public:
  static constexpr float STEP = 0.02f;  // seconds per typed piece

  engine::Handle<engine::Text> text;

  void Show(const std::string& phrase);
  // The whole phrase at once (a tap while it is typed).
  void Finish();
  void Close();
  bool typing() const { return typed_ < phrase_.size(); }
  const std::string& phrase() const { return phrase_; }

  void Update() override;

 private:
  void TypeNext();
  std::string phrase_;
  std::size_t typed_ = 0;
  float wait_ = 0;
};

}  // namespace triptych
