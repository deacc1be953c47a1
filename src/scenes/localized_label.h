#pragma once
// Labels that follow the player's language: a text code (with "{0}" arguments) that is
// fetched again when the language changes, set smaller when a longer translation would
// leave its rect, and kept on one line for titles and buttons.

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace triptych::ui {

// Shows `code` in the current language from now on; returns the label.
engine::Text& Localized(engine::Text& label, const std::string& code,
                        std::vector<std::string> args = {});
// A title or button label: never broken over two lines.
engine::Text& OneLine(engine::Text& label);
// A one-line label of `code` (white with the art outline unless told otherwise).
engine::Text& Caption(engine::Scene& scene, engine::Transform* parent, const std::string& code,
                      engine::Vec2 at, engine::Vec2 size, float fontSize,
                      engine::Color color = engine::Color::White(), float outline = 3);

}  // namespace triptych::ui
