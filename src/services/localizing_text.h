#pragma once
// A label that shows a text code in the player's language: it finds the Text on its object,
// fills it when started and again whenever the language changes, optionally upper-cased and
// with "{0}", "{1}", ... filled from `args`.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/connection.h"

namespace engine {
class Text;
}

namespace triptych {

class LocalizingText : public engine::Component {
 public:
  LocalizingText() = default;
  explicit LocalizingText(std::string textCode, bool toUpper = false)
      : TextCode(std::move(textCode)), ToUpper(toUpper) {}

  std::string TextCode;
  bool ToUpper = false;
  std::vector<std::string> args;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateText();

 private:
  engine::Text* text_ = nullptr;
  engine::ScopedConnection languageChanged_;
};

}  // namespace triptych
