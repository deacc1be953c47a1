// SVG handling: body extraction for composing faces, nine-slice insets, rendering.
#include <gtest/gtest.h>

#include "art_sources.h"
#include "art_test_helpers.h"
#include "face_composer.h"
#include "svg_render.h"

namespace triptych::art {
namespace {

// The commented-out `<svg>` must not be taken for the root tag, and both style elements must go,
// not only the first. What remains is the circle and the rect with their attributes untouched.
TEST(SvgBody, SkipsPrologAndDropsStyles) {
  const std::string svg =
      "<?xml version=\"1.0\"?>\n<?xml-stylesheet href=\"a.css\"?>\n<!-- <svg> in a comment -->\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\">"
      "<style>.c{fill:red}</style><circle class=\"c\"/><style>x</style><rect/></svg>\n";
  EXPECT_EQ(SvgBody(svg), "<circle class=\"c\"/><rect/>");
}

TEST(SvgBody, NothingUsableGivesNothing) {
  // The last two look almost right: one root tag is never closed, the other has a name that merely
  // begins with "svg".
  for (const std::string bad : {"", "not svg", "<svg width=\"1\">", "<svgx></svgx>"}) {
    EXPECT_EQ(SvgBody(bad), "") << bad;
  }
}

TEST(NineSlice, ReadOnlyFromTheRootTag) {
  EXPECT_EQ(NineSlice("<svg data-nine-slice=\"70 60 50 40\" width=\"1\"></svg>"),
            (std::array<int, 4>{70, 60, 50, 40}));
  EXPECT_FALSE(NineSlice("<svg width=\"1\"></svg>"));
  // Three numbers instead of four give no insets at all rather than a partly filled array.
  EXPECT_FALSE(NineSlice("<svg data-nine-slice=\"1 2 3\"></svg>"));
  EXPECT_FALSE(NineSlice("<svg><g data-nine-slice=\"1 2 3 4\"/></svg>"));
}

TEST(RenderSvg, FillsTheRequestedSize) {
  // A 10x10 document with its left half red, scaled to 40x20.
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\" "
      "preserveAspectRatio=\"none\"><rect width=\"5\" height=\"10\" fill=\"#FF0000\"/></svg>";
  std::string error;
  auto image = RenderSvg(svg, 40, 20, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width(), 40);
  EXPECT_EQ(image->height(), 20);
  // The picture is stretched four times across and twice down. Column 5 falls at 1.25 in the
  // document, inside the red half; column 35 falls at 8.75, which nothing paints, so it stays
  // fully transparent.
  EXPECT_EQ(image->at(5, 10), 0xFFFF0000u);
  EXPECT_EQ(image->at(35, 10), 0u);
  EXPECT_EQ(SvgPixelSize(svg, &error)->width, 10);
}

TEST(RenderSvg, BrokenInputIsRefusedWithAReason) {
  // The length is given with the zero bytes, so this case really is 100 characters long and not an
  // empty string.
  const std::string cases[] = {"", "<svg", "<html></html>", std::string(100, '\0')};
  for (const std::string& bad : cases) {
    std::string error;
    EXPECT_FALSE(RenderSvg(bad, 16, 16, &error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  // The SVG itself is good here, so only the zero width, and then the huge one, can be the cause
  // of the refusal.
  EXPECT_FALSE(RenderSvg(testing::SolidSvg(4, 4, "red"), 0, 16, &error));
  EXPECT_FALSE(RenderSvg(testing::SolidSvg(4, 4, "red"), 100000, 16, &error));
  EXPECT_FALSE(SvgPixelSize("<svg xmlns=\"http://www.w3.org/2000/svg\"/>", &error));
}

TEST(ComposeFace, ColoursComeFromThePalette) {
  FacePalette palette;
  palette.size = 20;
  palette.css = ".bk{fill:@LIGHT@} .c{fill:@MAIN@;stroke:@DARK@;stroke-width:@STROKE@}";
  const FaceColor green{"GREEN", "#00FF00", "#003300", "#CCFFCC"};
  const std::string backing =
      "<svg xmlns=\"http://www.w3.org/2000/svg\"><style>.bk{fill:red}</style>"
      "<rect class=\"bk\" width=\"20\" height=\"20\"/></svg>";
  // The symbol has no style element of its own: its fill arrives through class "c" from the
  // palette, while the inline `stroke:none` wins over the stroke in the palette's rule.
  const std::string symbol =
      "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect class=\"c\" x=\"8\" y=\"8\" width=\"4\" "
      "height=\"4\" style=\"stroke:none\"/></svg>";
  std::string error;
  auto image = RenderSvg(ComposeFace(palette, green, backing, symbol), 20, 20, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->at(2, 2), 0xFFCCFFCCu);  // the source's own preview style is gone
  EXPECT_EQ(image->at(10, 10), 0xFF00FF00u);
}

}  // namespace
}  // namespace triptych::art
