// Language-following labels.

#include "scenes/localized_label.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "scenes/fit_text.h"
#include "scenes/ui_parts.h"
#include "services/localizer.h"
#include "services/localizing_text.h"

namespace triptych::ui {

// Ties a label to a text code by adding a LocalizingText and a FitText to its object and filling
// in the text at once. Each call adds both components again, so a label should pass through here
// once; its current font size is what FitText starts from.
engine::Text& Localized(engine::Text& label, const std::string& code,
                        std::vector<std::string> args) {
  auto& localizing = label.gameObject().AddComponent<LocalizingText>(code);
  localizing.args = std::move(args);
  // args has been moved into the component, so the values are read from there.
  label.text = Localizer::GetText(code, localizing.args);
  label.gameObject().AddComponent<FitText>(label.fontSize);
  return label;
}

engine::Text& OneLine(engine::Text& label) {
  label.wrap = false;
  return label;
}

engine::Text& Caption(engine::Scene& scene, engine::Transform* parent, const std::string& code,
                      engine::Vec2 at, engine::Vec2 size, float fontSize, engine::Color color,
                      float outline) {
  return Localized(OneLine(Label(scene, parent, "", at, size, fontSize, color, outline)), code);
}

}  // namespace triptych::ui
