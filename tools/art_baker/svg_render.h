#pragma once
// Rendering SVG text into an Image with librsvg, and reading an SVG's own pixel size.

#include <optional>
#include <string>
#include <string_view>

#include "image.h"

namespace triptych::art {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// Renders the whole document scaled to fill width x height. `error` gets the reason when
// the text is not a usable SVG.
std::optional<Image> RenderSvg(std::string_view svg, int width, int height, std::string* error);

// The width and height the document asks for, in pixels (none when it gives no size).
std::optional<PixelSize> SvgPixelSize(std::string_view svg, std::string* error);

}  // namespace triptych::art
