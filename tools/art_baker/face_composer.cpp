// Face composition: text surgery on our own SVG sources plus a per-colour stylesheet.
#include "face_composer.h"

#include <cstdio>

namespace triptych::art {
namespace {

// Builds a tile face by plain string work, with no XML parser. RootTagStart finds where a
// document's root element begins, and both SvgRootTag and SvgBody start from that offset, so they
// agree on it. ComposeFace takes the bodies of the two sources, puts them in a new root with the
// stylesheet from FaceStyle, and returns the text. No state is shared: the functions work on their
// arguments alone.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Start of the root element's opening tag, skipping the prolog, comments and doctype.
size_t RootTagStart(std::string_view svg) {
  size_t at = 0;
  while ((at = svg.find('<', at)) != std::string_view::npos) {
    const std::string_view rest = svg.substr(at);
    size_t skipTo = std::string_view::npos;
    if (rest.starts_with("<!--")) {
      // Jumps over the whole comment, so an "<svg>" written inside it is not taken for the root.
      skipTo = svg.find("-->", at + 4);
    } else if (rest.starts_with("<?") || rest.starts_with("<!")) {
      skipTo = svg.find('>', at + 2);
    } else {
      // The byte after "<svg" must end the name, so "<svgfoo" is refused; text that stops there
      // yields '\0' and is refused too.
      const char next = rest.size() > 4 ? rest[4] : '\0';
      const bool delimited =
          next == ' ' || next == '>' || next == '\n' || next == '\t' || next == '\r';
      return rest.starts_with("<svg") && delimited ? at : std::string_view::npos;
    }
    if (skipTo == std::string_view::npos) return std::string_view::npos;
    at = skipTo + 1;
  }
  return std::string_view::npos;
}

}  // namespace

std::string_view SvgRootTag(std::string_view svg) {
  const size_t root = RootTagStart(svg);
  if (root == std::string_view::npos) return {};
  const size_t end = svg.find('>', root);
  return end == std::string_view::npos ? std::string_view() : svg.substr(root, end + 1 - root);
}

std::string SvgBody(std::string_view svg) {
  const size_t root = RootTagStart(svg);
  if (root == std::string_view::npos) return {};
  const size_t open = svg.find('>', root);
  // The last closing tag is the root's, so nested svg elements stay in the body.
  const size_t close = svg.rfind("</svg>");
  if (open == std::string_view::npos || close == std::string_view::npos || close <= open) return {};
  std::string body(svg.substr(open + 1, close - open - 1));
  // Erasing moves the following text to `at`, so the search goes on from the same offset.
  for (size_t at = body.find("<style"); at != std::string::npos; at = body.find("<style", at)) {
    const size_t end = body.find("</style>", at);
    // An unclosed style block takes the rest of the body with it.
    if (end == std::string::npos) {
      body.erase(at);
      break;
    }
    body.erase(at, end + 8 - at);
  }
  return body;
}

std::string FaceStyle(const FacePalette& palette, const FaceColor& color) {
  std::string css = palette.css;
  char stroke[32];
  // %g drops trailing zeros: 5 becomes "5" and 2.5 stays "2.5".
  std::snprintf(stroke, sizeof stroke, "%g", palette.stroke);
  ReplaceAll(css, "@MAIN@", color.main);
  ReplaceAll(css, "@DARK@", color.dark);
  ReplaceAll(css, "@LIGHT@", color.light);
  ReplaceAll(css, "@STROKE@", stroke);
  return css;
}

std::string ComposeFace(const FacePalette& palette, const FaceColor& color,
                        std::string_view backingSvg, std::string_view symbolSvg) {
  const std::string size = std::to_string(palette.size);
  std::string svg;
  svg.reserve(backingSvg.size() + symbolSvg.size() + palette.css.size() + 512);
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
  svg +=
      " width=\"" + size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size + "\">";
  svg += "<style>" + FaceStyle(palette, color) + "</style>";
  svg += "<defs>" + palette.defs + "</defs>";
  // SVG paints in document order, so the backing has to come before the symbol.
  svg += "<g class=\"backing\">" + SvgBody(backingSvg) + "</g>";
  svg += "<g class=\"symbol\">" + SvgBody(symbolSvg) + "</g>";
  svg += "</svg>";
  return svg;
}

}  // namespace triptych::art
