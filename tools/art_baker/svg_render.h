#pragma once
// Rendering SVG text into an Image with librsvg, and reading an SVG's own pixel size.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "image.h"

namespace triptych::art {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// A parsed SVG document, kept to render it more than once: whole, or one element at a time.
class SvgDocument {
 public:
  // None, with the reason in `error`, when the text is not a usable SVG.
  static std::optional<SvgDocument> Parse(std::string_view svg, std::string* error);

  // The whole document (layer empty) or one element ("#p3"), scaled to fill width x height.
  std::optional<Image> Render(const std::string& layer, int width, int height,
                              std::string* error) const;

 private:
  std::shared_ptr<void> handle_;  // librsvg's handle, released with its last copy
};

// Renders the whole document scaled to fill width x height. `error` gets the reason when
// the text is not a usable SVG.
std::optional<Image> RenderSvg(std::string_view svg, int width, int height, std::string* error);

// The width and height the document asks for, in pixels (none when it gives no size).
std::optional<PixelSize> SvgPixelSize(std::string_view svg, std::string* error);

}  // namespace triptych::art
