#pragma once
// Tile faces are composed from two SVG sources: a backing whose outline tells the colour
// list, and a symbol that tells the index. The palette fills in the colours by CSS class.

#include <string>
#include <string_view>
#include <vector>

namespace triptych::art {

struct FaceColor {
  std::string name;   // "GREEN", "COLORFUL", ...
  std::string main;   // fill of the symbol
  std::string dark;   // every outline, same hue
  std::string light;  // fill of the backing and of highlights
};

struct FacePalette {
  int size = 160;
  double stroke = 5;
  std::vector<FaceColor> colors;  // in the order the game lists them
  std::string css;                // stylesheet with @MAIN@ @DARK@ @LIGHT@ @STROKE@
  std::string defs;               // shared <defs> content (gradients, filters)
};

// The root element's opening tag, "<svg ...>" (empty when there is none).
std::string_view SvgRootTag(std::string_view svg);

// The markup between the root <svg ...> tag and its closing tag, with <style> blocks
// removed (a source may carry a preview style of its own). Empty when there is no root.
std::string SvgBody(std::string_view svg);

// The stylesheet of one colour: the palette's template with the colour's values in place.
std::string FaceStyle(const FacePalette& palette, const FaceColor& color);

// A complete square SVG document: backing below, symbol above, in `color`.
std::string ComposeFace(const FacePalette& palette, const FaceColor& color,
                        std::string_view backingSvg, std::string_view symbolSvg);

}  // namespace triptych::art
