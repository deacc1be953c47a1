#pragma once
// Labels that follow the player's language: a text code (with "{0}" arguments) that is
// fetched again when the language changes, set smaller when a longer translation would
// leave its rect, and kept on one line for titles and buttons.

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace triptych::ui {

// Shows `code` in the current language from now on; returns the label.
engine::Text& Localized(engine::Text& label, const std::string& code,
                        std::vector<std::string> args = {});
// A title or button label: never broken over two lines.
engine::Text& OneLine(engine::Text& label);

}  // namespace triptych::ui
