#pragma once
// The small markup texts understand: <b>..</b>, <color=#RRGGBB[AA]>..</color> and
// <size=N>..</size>, nestable. Anything else, malformed tags included, stays literal text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_types.h"

namespace engine {

struct TextRun {
  std::string text;
  bool bold = false;
  std::optional<Rgba8> color;  // none: the text's own colour
  std::optional<float> size;   // none: the text's own size
  bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view markup, bool bold = false);
// "#RGB", "#RRGGBB" or "#RRGGBBAA"; none when malformed.
std::optional<Rgba8> ParseHexColor(std::string_view hex);

}  // namespace engine
